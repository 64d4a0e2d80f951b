#include <stdexcept>
#include <windows.h>

#include "text/cp932.h"

namespace utahako::detail {

struct Cp932System::State
{
};

namespace {

constexpr UINT kCodePage = 932;

// MB_ERR_INVALID_CHARS makes a byte or pair without a character fail, where the plain call
// would give the code page's default character and take the next byte with it.
char32_t convert(const char* bytes, int size)
{
    wchar_t wide[2];
    const int length = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, wide, 2);
    return length == 1 ? static_cast<char32_t>(wide[0]) : Cp932System::kRefused;
}

} // namespace

Cp932System::Cp932System()
    : m_state(std::make_unique<State>())
{
    if (!IsValidCodePage(kCodePage)) {
        throw std::runtime_error("the system has no code page 932");
    }
}

Cp932System::~Cp932System() = default;

char32_t Cp932System::single(unsigned char byte, bool& lead)
{
    lead = IsDBCSLeadByteEx(kCodePage, byte) != 0;
    const char c = static_cast<char>(byte);
    return lead ? kRefused : convert(&c, 1);
}

void Cp932System::row(unsigned char lead, std::array<char32_t, 256>& codes)
{
    for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        codes[static_cast<std::size_t>(trail)] = convert(pair, 2);
    }
}

} // namespace utahako::detail
