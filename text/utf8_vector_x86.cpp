#include <bit>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "text/utf8_vector.h"

namespace utahako {
namespace {

// The bits of what may go wrong between a byte and the one before it (and the two before that),
// looked up by nibbles: a pair is wrong when the three lookups share a bit. After the method of
// Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte" (2021).
constexpr std::uint8_t kTooShort = 1 << 0;  // a lead, then no continuation
constexpr std::uint8_t kTooLong = 1 << 1;   // ASCII, then a continuation
constexpr std::uint8_t kOverlong3 = 1 << 2; // E0 80..9F
constexpr std::uint8_t kTooLarge = 1 << 3;  // F4 90.. and F5.. leads
constexpr std::uint8_t kSurrogate = 1 << 4; // ED A0..BF
constexpr std::uint8_t kOverlong2 = 1 << 5; // C0, C1
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6; // F0 80..8F
constexpr std::uint8_t kTwoConts = 1 << 7;  // a continuation after a continuation
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

__attribute__((target("avx2"))) __m256i table(const std::uint8_t (&t)[16])
{
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    return _mm256_broadcastsi128_si256(half);
}

__attribute__((target("avx2"))) __m256i highNibbles(__m256i v)
{
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// With Returns, the offsets of the CRs go to returns too, up to one past its limit.
template <bool Returns>
__attribute__((target("avx2"))) std::optional<VectorUtf8> scanAvx2(std::string_view bytes,
                                                                   CarriageReturns* returns)
{
    static constexpr std::uint8_t kByte1High[16] = {kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTooLong,
                                                    kTwoConts,
                                                    kTwoConts,
                                                    kTwoConts,
                                                    kTwoConts,
                                                    kTooShort | kOverlong2,
                                                    kTooShort,
                                                    kTooShort | kOverlong3 | kSurrogate,
                                                    kTooShort | kTooLarge | kTooLarge1000 |
                                                        kOverlong4};
    static constexpr std::uint8_t kLarge = kCarry | kTooLarge | kTooLarge1000;
    static constexpr std::uint8_t kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                                   kCarry | kOverlong2,
                                                   kCarry,
                                                   kCarry,
                                                   kCarry | kTooLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge,
                                                   kLarge | kSurrogate,
                                                   kLarge,
                                                   kLarge};
    static constexpr std::uint8_t kContinuation =
        kTooLong | kOverlong2 | kTwoConts; // 80 to BF after anything
    static constexpr std::uint8_t kByte2High[16] = {kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kContinuation | kOverlong3 | kTooLarge1000 |
                                                        kOverlong4,
                                                    kContinuation | kOverlong3 | kTooLarge,
                                                    kContinuation | kSurrogate | kTooLarge,
                                                    kContinuation | kSurrogate | kTooLarge,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort,
                                                    kTooShort};
    const __m256i byte1High = table(kByte1High);
    const __m256i byte1Low = table(kByte1Low);
    const __m256i byte2High = table(kByte2High);
    // A lead in the last three bytes of a block whose sequence the block does not end.
    const __m256i lastLeads =
        _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                         static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
    const __m256i kE0 = _mm256_set1_epi8(static_cast<char>(0xE0));
    const __m256i k80 = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i k20 = _mm256_set1_epi8(0x20);

    VectorUtf8 result;
    __m256i before = _mm256_setzero_si256();
    __m256i incomplete = _mm256_setzero_si256();
    __m256i notKana = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    // Once a byte rules out half-width katakana, which nearly every UTF-8 text soon holds, the
    // text is known not to be ASCII either, and the blocks after are only validated.
    bool kanaRuledOut = false;
    // What may go wrong in a block, given the block before.
    const __m256i kCr = _mm256_set1_epi8('\r');
    bool listing = Returns;
    auto listReturns = [&](__m256i input, std::size_t at)
        __attribute__((target("avx2"), always_inline))
    {
        if constexpr (Returns) {
            auto found =
                static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(input, kCr)));
            if (found != 0 && listing) {
                for (; found != 0; found &= found - 1) {
                    returns->offsets.push_back(static_cast<std::uint32_t>(
                        at + static_cast<unsigned>(std::countr_zero(found))));
                }
                listing = returns->offsets.size() <= returns->limit;
            }
        }
    };
    auto errorsOf = [&](__m256i input) __attribute__((target("avx2"), always_inline))
    {
        // An ASCII block ends no sequence: one that the block before left open is cut off.
        if (_mm256_movemask_epi8(input) == 0) {
            const __m256i cutOff = incomplete;
            incomplete = _mm256_setzero_si256();
            before = input;
            return cutOff;
        }
        // The bytes shifted on by one, two and three, with the last of the block before.
        const __m256i joined = _mm256_permute2x128_si256(before, input, 0x21);
        const __m256i prev1 = _mm256_alignr_epi8(input, joined, 15);
        const __m256i prev2 = _mm256_alignr_epi8(input, joined, 14);
        const __m256i prev3 = _mm256_alignr_epi8(input, joined, 13);
        const __m256i special = _mm256_and_si256(
            _mm256_and_si256(
                _mm256_shuffle_epi8(byte1High, highNibbles(prev1)),
                _mm256_shuffle_epi8(byte1Low, _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)))),
            _mm256_shuffle_epi8(byte2High, highNibbles(input)));
        // Only 111xxxxx two before, or 1111xxxx three before, reach 0x80 and above.
        const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(0xE0 - 0x80));
        const __m256i fourth =
            _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        const __m256i must = _mm256_and_si256(_mm256_or_si256(third, fourth), k80);
        incomplete = _mm256_subs_epu8(input, lastLeads);
        if (!kanaRuledOut) {
            // E0 and above; 80 to A0.
            const __m256i fromE0 = _mm256_cmpeq_epi8(_mm256_max_epu8(input, kE0), input);
            const __m256i off80 = _mm256_sub_epi8(input, k80);
            const __m256i upToA0 =
                _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(off80, k20), off80),
                                 _mm256_cmpeq_epi8(_mm256_max_epu8(input, k80), input));
            notKana = _mm256_or_si256(notKana, _mm256_or_si256(fromE0, upToA0));
            high = _mm256_or_si256(high, input);
        }
        before = input;
        return _mm256_xor_si256(must, special);
    };
    auto load = [&](std::size_t at) __attribute__((target("avx2"), always_inline))
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes.data() + at));
    };
    std::size_t at = 0;
    // Four blocks a round, their errors tested together: a text that is no UTF-8 is still left
    // within 128 bytes of where it shows.
    for (; bytes.size() - at >= 128; at += 128) {
        // In turn: each block's errors depend on the one before.
        __m256i error = _mm256_setzero_si256();
        for (std::size_t k = 0; k < 128; k += 32) {
            const __m256i input = load(at + k);
            listReturns(input, at + k);
            error = _mm256_or_si256(error, errorsOf(input));
        }
        if (!_mm256_testz_si256(error, error)) {
            result.wellFormed = false;
            return result;
        }
        if (!kanaRuledOut && (at & 4095) == 0 && !_mm256_testz_si256(notKana, notKana)) {
            kanaRuledOut = true;
        }
    }
    // The last blocks; the very last padded with NULs, which end any sequence cut off there.
    alignas(32) char last[32];
    for (; at < bytes.size(); at += 32) {
        __m256i input;
        if (bytes.size() - at >= 32) {
            input = load(at);
        } else {
            std::memset(last, 0, sizeof last);
            std::memcpy(last, bytes.data() + at, bytes.size() - at);
            input = _mm256_load_si256(reinterpret_cast<const __m256i*>(last));
        }
        listReturns(input, at);
        const __m256i error = errorsOf(input);
        if (!_mm256_testz_si256(error, error)) {
            result.wellFormed = false;
            return result;
        }
    }
    if (!_mm256_testz_si256(incomplete, incomplete)) {
        result.wellFormed = false;
        return result;
    }
    result.nonAscii = kanaRuledOut || _mm256_movemask_epi8(high) != 0;
    result.notKana = kanaRuledOut || _mm256_movemask_epi8(notKana) != 0;
    return result;
}

__attribute__((target("avx2"))) void
controlBlocksAvx2(std::string_view text, const std::function<void(std::size_t)>& found)
{
    const __m256i k1F = _mm256_set1_epi8(0x1F);
    const __m256i k7F = _mm256_set1_epi8(0x7F);
    const __m256i kC2 = _mm256_set1_epi8(static_cast<char>(0xC2));
    alignas(32) char last[32];
    for (std::size_t at = 0; at < text.size(); at += 32) {
        __m256i input;
        if (text.size() - at >= 32) {
            input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at));
        } else {
            // Padded with spaces, which are no control.
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, text.data() + at, text.size() - at);
            input = _mm256_load_si256(reinterpret_cast<const __m256i*>(last));
        }
        const __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(input, k1F), input);
        const __m256i hit = _mm256_or_si256(
            low, _mm256_or_si256(_mm256_cmpeq_epi8(input, k7F), _mm256_cmpeq_epi8(input, kC2)));
        if (!_mm256_testz_si256(hit, hit)) {
            found(at);
        }
    }
}

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

} // namespace

std::optional<VectorUtf8> scanUtf8Vectors(std::string_view bytes, CarriageReturns* returns)
{
    if (returns) {
        returns->found = false;
        returns->offsets.clear();
    }
    if (!hasAvx2()) {
        return std::nullopt;
    }
    if (!returns) {
        return scanAvx2<false>(bytes, nullptr);
    }
    std::optional<VectorUtf8> result = scanAvx2<true>(bytes, returns);
    returns->found = result->wellFormed && returns->offsets.size() <= returns->limit;
    if (!returns->found) {
        returns->offsets = {};
    }
    return result;
}

bool findControlBlocks(std::string_view text, const std::function<void(std::size_t)>& found)
{
    if (!hasAvx2()) {
        return false;
    }
    controlBlocksAvx2(text, found);
    return true;
}

} // namespace utahako
