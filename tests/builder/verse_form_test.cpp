/*
 * Checks which texts parseVerseForm accepts as a verse form, by name or as mora counts joined by
 * dashes, and that it gives no value for the rest. A table covers the spellings, and a generated
 * text the greatest number of lines.
 */
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "builder/verse_form.h"

namespace utahako::builder {
namespace {

struct FormCase
{
    std::string text;
    // Expected mora of each line, or nullopt where the text must be refused.
    std::optional<std::vector<std::size_t>> mora;
};

TEST(VerseForm, NamesAndCountsAndWhatIsNeither)
{
    using Mora = std::vector<std::size_t>;
    // The rows mark the edges: 99 passes but 100 and 0 do not, and spaces may surround a dash but
    // not replace it.
    const std::vector<FormCase> cases = {
        {"haiku", Mora{5, 7, 5}},
        {"俳句", Mora{5, 7, 5}},
        {"tanka", Mora{5, 7, 5, 7, 7}},
        {"短歌", Mora{5, 7, 5, 7, 7}},
        {"5-7-5", Mora{5, 7, 5}},
        {"7-7", Mora{7, 7}},
        {"12", Mora{12}},
        {"５－７－５", Mora{5, 7, 5}},
        {"５ー７", Mora{5, 7}},
        {" 5 - 7 - 5 ", Mora{5, 7, 5}},
        {"\u3000７－７\u3000", Mora{7, 7}},
        {" haiku ", Mora{5, 7, 5}},
        {"   ", std::nullopt},
        {"99-1", Mora{99, 1}},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"5-", std::nullopt},
        {"5--7", std::nullopt},
        {"5 7 5", std::nullopt},
        {"5-0-5", std::nullopt},
        {"100", std::nullopt},
        {"5-7-5x", std::nullopt},
        {"HAIKU", Mora{5, 7, 5}},
        {"Tanka", Mora{5, 7, 5, 7, 7}},
        {"haikus", std::nullopt},
        {"+5", std::nullopt},
    };
    for (const FormCase& c : cases) {
        EXPECT_EQ(parseVerseForm(c.text), c.mora) << c.text;
    }
    std::string longest = "1";
    // Starts at 1 because the text already holds one line, so it ends with exactly kMaxFormLines
    // of them.
    for (std::size_t i = 1; i < kMaxFormLines; ++i) {
        longest += "-1";
    }
    EXPECT_EQ(parseVerseForm(longest)->size(), kMaxFormLines);
    EXPECT_EQ(parseVerseForm(longest + "-1"), std::nullopt);
}

} // namespace
} // namespace utahako::builder
