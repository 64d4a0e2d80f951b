#include "text/encoder.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace utahako {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

#ifdef _WIN32

class Cp932Encoder : public PhraseEncoder
{
public:
    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        std::string out;
        for (std::size_t i = 0; i < utf8.size();) {
            const std::size_t length = std::min(utf8CharLength(utf8[i]), utf8.size() - i);
            const std::string_view character = utf8.substr(i, length);
            i += length;
            wchar_t wide[2];
            const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS,
                                                       character.data(), int(length), wide, 2);
            char bytes[4];
            BOOL usedDefault = FALSE;
            const int byteLength =
                wideLength > 0 ? WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, wideLength,
                                                     bytes, sizeof bytes, nullptr, &usedDefault)
                               : 0;
            if (byteLength <= 0 || usedDefault || character == kReplacement) {
                dropped.add(character);
            } else {
                out.append(bytes, static_cast<std::size_t>(byteLength));
            }
        }
        return out;
    }
};

#else

class Cp932Encoder : public PhraseEncoder
{
public:
    Cp932Encoder()
        : m_handle(iconv_open("CP932", "UTF-8"))
    {
        if (m_handle == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert to CP932");
        }
    }
    ~Cp932Encoder() override { iconv_close(m_handle); }
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        // Code page 932 never needs more bytes than UTF-8 for the same characters.
        m_buffer.resize(utf8.size() + 16);
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        char* out = m_buffer.data();
        std::size_t outLeft = m_buffer.size();
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(m_handle, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno == E2BIG) {
                const std::size_t used = static_cast<std::size_t>(out - m_buffer.data());
                m_buffer.resize(m_buffer.size() * 2);
                out = m_buffer.data() + used;
                outLeft = m_buffer.size() - used;
                continue;
            }
            // EILSEQ: a character without a place in the code page; EINVAL cannot happen for
            // text that the decoder has already made valid UTF-8, but is passed over the same.
            const std::size_t length =
                std::min(utf8CharLength(static_cast<unsigned char>(*in)), inLeft);
            dropped.add(std::string_view(in, length));
            in += length;
            inLeft -= length;
            iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        }
        return std::string(m_buffer.data(), static_cast<std::size_t>(out - m_buffer.data()));
    }

private:
    iconv_t m_handle;
    std::string m_buffer;
};

#endif

class Utf8Encoder : public PhraseEncoder
{
public:
    std::string encode(std::string_view utf8, DroppedCharacters& dropped) override
    {
        std::string out;
        out.reserve(utf8.size());
        for (std::size_t at = 0;;) {
            const std::size_t found = utf8.find(kReplacement, at);
            out.append(utf8.substr(at, found - at));
            if (found == std::string_view::npos) {
                break;
            }
            dropped.add(kReplacement);
            at = found + kReplacement.size();
        }
        return out;
    }
};

} // namespace

void DroppedCharacters::add(std::string_view character)
{
    ++count;
    if (examples.size() < kExampleCount &&
        std::find(examples.begin(), examples.end(), character) == examples.end()) {
        examples.emplace_back(character);
    }
}

std::size_t utf8CharLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

std::unique_ptr<PhraseEncoder> createCp932Encoder()
{
    return std::make_unique<Cp932Encoder>();
}

std::unique_ptr<PhraseEncoder> createUtf8Encoder()
{
    return std::make_unique<Utf8Encoder>();
}

} // namespace utahako
