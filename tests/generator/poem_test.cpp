#include <gtest/gtest.h>

#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/random_source.h"

namespace utahako {
namespace {

TEST(GeneratePoem, WritesOneCrlfPerRow)
{
    const auto table = PhraseTable::fromBytes("EOS a b\r\na b EOS\r\nb EOS");
    SeededRandomSource random(1);
    const std::string poem = GeneratePoem(table, {2, "3", "1", "6"}, random);
    std::size_t pairs = 0;
    for (std::size_t at = poem.find("\r\n"); at != std::string::npos; at = poem.find("\r\n", at + 2)) {
        ++pairs;
    }
    EXPECT_EQ(pairs, 3u);
}

} // namespace
} // namespace utahako
