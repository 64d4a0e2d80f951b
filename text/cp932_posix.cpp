#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <string>

#include "text/cp932.h"

namespace utahako::detail {

struct Cp932System::State
{
    iconv_t handle;
};

namespace {

constexpr char32_t kLineFeed = 0x0A;

char32_t unit(const std::string& utf32, std::size_t at)
{
    char32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        code |= static_cast<char32_t>(static_cast<unsigned char>(utf32[at + i])) << (8 * i);
    }
    return code;
}

// The characters of bytes, or the errno of a conversion that stopped.
int convert(iconv_t handle, std::string_view bytes, std::string& utf32)
{
    utf32.assign(16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = utf32.data();
    std::size_t toLeft = utf32.size();
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    const std::size_t result = iconv(handle, &in, &inLeft, &to, &toLeft);
    utf32.resize(static_cast<std::size_t>(to - utf32.data()));
    if (result == static_cast<std::size_t>(-1)) {
        return errno;
    }
    return inLeft == 0 ? 0 : EILSEQ;
}

char32_t onlyCharacter(const std::string& utf32)
{
    return utf32.size() == 4 ? unit(utf32, 0) : Cp932System::kRefused;
}

} // namespace

Cp932System::Cp932System()
    : m_state(std::make_unique<State>(State{iconv_open("UTF-32LE", "CP932")}))
{
    if (m_state->handle == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv cannot convert from CP932");
    }
}

Cp932System::~Cp932System()
{
    iconv_close(m_state->handle);
}

char32_t Cp932System::single(unsigned char byte, bool& lead)
{
    const char c = static_cast<char>(byte);
    std::string utf32;
    const int error = convert(m_state->handle, std::string_view(&c, 1), utf32);
    // A byte that is only the first half of a character is reported as cut off.
    lead = error == EINVAL;
    return error == 0 ? onlyCharacter(utf32) : kRefused;
}

// Called over a whole file, iconv costs as much as all the rest of a generation, so it is asked
// about all 256 pairs of a lead byte at once, each followed by an LF so that the answers can be
// told apart; a pair it refuses stops it at the pair's first byte. Should it ever answer
// otherwise, the row is asked pair by pair instead.
void Cp932System::row(unsigned char lead, std::array<char32_t, 256>& codes)
{
    codes.fill(kRefused);
    std::string input;
    for (int trail = 0; trail < 256; ++trail) {
        input += static_cast<char>(lead);
        input += static_cast<char>(trail);
        input += '\n';
    }
    std::string output(256 * 2 * 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* to = output.data();
    std::size_t toLeft = output.size();
    std::size_t trail = 0;
    std::size_t segment = 0;
    bool expected = true;
    iconv(m_state->handle, nullptr, nullptr, nullptr, nullptr);
    while (expected) {
        const std::size_t result = iconv(m_state->handle, &in, &inLeft, &to, &toLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        const auto produced = static_cast<std::size_t>(to - output.data());
        for (auto at = segment; at + 4 <= produced; at += 4) {
            if (unit(output, at) == kLineFeed) {
                expected = expected && trail < 256 && at - segment == 4;
                if (expected) {
                    codes[trail++] = unit(output, segment);
                }
                segment = at + 4;
            }
        }
        if (error == 0 || !expected) {
            break;
        }
        if (error != EILSEQ || in != input.data() + 3 * trail || segment != produced) {
            expected = false;
            break;
        }
        ++trail; // refused
        in += 3;
        inLeft -= 3;
        iconv(m_state->handle, nullptr, nullptr, nullptr, nullptr);
    }
    if (!expected || trail != 256 || inLeft != 0) {
        for (int t = 0; t < 256; ++t) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(t)};
            std::string utf32;
            codes[static_cast<std::size_t>(t)] =
                convert(m_state->handle, std::string_view(pair, 2), utf32) == 0
                    ? onlyCharacter(utf32)
                    : kRefused;
        }
    }
}

} // namespace utahako::detail
