#include "builder/sentences.h"

namespace utahako::builder {
namespace {

constexpr std::string_view kFullStop = "\xE3\x80\x82";         // 。
constexpr std::string_view kExclamation = "\xEF\xBC\x81";      // ！
constexpr std::string_view kQuestion = "\xEF\xBC\x9F";         // ？
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80"; // U+3000

// Length of the sentence end at the start of text, or 0.
std::size_t endMarkLength(std::string_view text)
{
    for (const std::string_view mark : {kFullStop, kExclamation, kQuestion}) {
        if (text.starts_with(mark)) {
            return mark.size();
        }
    }
    return 0;
}

} // namespace

std::vector<std::string> splitSentences(std::string_view text)
{
    std::vector<std::string> sentences;
    std::string sentence;
    auto emit = [&] {
        if (!sentence.empty()) {
            sentences.push_back(std::move(sentence));
        }
        sentence.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            emit();
            ++i;
        } else if (endMarkLength(text.substr(i)) != 0) {
            while (const std::size_t length = endMarkLength(text.substr(i))) {
                if (text.substr(i, length) != kFullStop) {
                    sentence += text.substr(i, length);
                }
                i += length;
            }
            emit();
        } else {
            // Other control characters become spaces, which only separate words.
            sentence += c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c);
            ++i;
        }
    }
    emit();
    return sentences;
}

std::string cleanPhrase(std::string_view phrase)
{
    std::string out;
    out.reserve(phrase.size());
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const auto c = static_cast<unsigned char>(phrase[i]);
        if (c <= 0x20 || c == 0x7F) {
            continue;
        }
        if (phrase.substr(i).starts_with(kIdeographicSpace)) {
            i += kIdeographicSpace.size() - 1;
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace utahako::builder
