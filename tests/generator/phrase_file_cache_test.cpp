// Poem after poem from one file: the file is read every time, and what was cut and indexed is
// used again only while the file's bytes stay the same.

#include <gtest/gtest.h>
#include <string>

#include "generator/errors.h"
#include "generator/phrase_file_cache.h"
#include "generator/poem.h"
#include "generator/random_source.h"
#include "test_support.h"

namespace utahako {
namespace {

class PhraseFileCacheTest : public test::TempDirTest
{
protected:
    std::string cached(PhraseFileCache& cache, std::uint64_t seed = 1)
    {
        SeededRandomSource random(seed);
        return GeneratePoem(m_dir / "phrase_m", cache, {2, "3", "1", "6"}, random);
    }

    std::string fresh(std::uint64_t seed = 1)
    {
        SeededRandomSource random(seed);
        return GeneratePoem(m_dir / "phrase_m", {2, "3", "1", "6"}, random);
    }
};

TEST_F(PhraseFileCacheTest, UnchangedBytesKeepTheTableAndGiveTheSamePoems)
{
    write("phrase_m", "EOS \x89\xD4 a\r\n\x89\xD4 \x82\xA0 EOS\r\na b EOS\r\n\x82\xA0 a");
    PhraseFileCache cache;
    const std::string first = cached(cache);
    const PhraseBytes* table = &cache.table();
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(cached(cache, seed), fresh(seed)) << "seed " << seed;
    }
    EXPECT_EQ(&cache.table(), table);
    EXPECT_EQ(first, fresh());
}

// A file changed in one byte, at the same size or another, in another encoding, or emptied: the
// poem is the new file's.
TEST_F(PhraseFileCacheTest, AnyChangeIsReadAsItIs)
{
    PhraseFileCache cache;
    for (const std::string file :
         {"EOS a\r\na b\r\nb EOS", "EOS a\r\na c\r\nc EOS", "EOS a\r\na c\r\nc EOS\r\n",
          "EOS \xE3\x81\x82\r\n\xE3\x81\x82 \xE3\x81\x84 EOS", "EOS \x82\xA0\r\n\x82\xA0 EOS",
          "EOS a\r\na b\r\nb EOS", "EOS a\r\na b\r\nb EOS\r\nc d", "EOS a\r\na b"}) {
        write("phrase_m", file);
        SCOPED_TRACE(testing::PrintToString(file));
        EXPECT_EQ(cached(cache), fresh());
    }
    write("phrase_m", "");
    EXPECT_THROW(cached(cache), GenerationError);
}

// Files longer than a piece of reading, changed past the first piece, at its end, or cut short
// there.
TEST_F(PhraseFileCacheTest, ChangesFarIntoALongFileAreRead)
{
    std::string file = "EOS k0";
    for (int i = 0; i < 20000; ++i) {
        file += "\r\nk" + std::to_string(i) + " k" + std::to_string((i * 7 + 1) % 20000) + " EOS";
    }
    PhraseFileCache cache;
    write("phrase_m", file);
    EXPECT_EQ(cached(cache), fresh());
    std::string changed = file;
    changed[changed.size() * 3 / 4] = 'x';
    for (const std::string& next :
         {changed, file, file + " z", file, file.substr(0, 100'000), file}) {
        write("phrase_m", next);
        EXPECT_EQ(cached(cache), fresh()) << next.size();
        const PhraseBytes expected = PhraseBytes::fromBytes(next);
        ASSERT_EQ(cache.table().lineCount(), expected.lineCount());
        for (std::size_t i = 0; i < expected.lineCount(); ++i) {
            ASSERT_EQ(cache.table().slot(i), expected.slot(i)) << "line " << i;
        }
    }
}

// A file gone after a poem was made from it fails as it would have without the cache, and the
// next file is read anew.
TEST_F(PhraseFileCacheTest, AFileThatCannotBeReadFailsWhateverWasKept)
{
    write("phrase_m", "EOS a\r\na EOS");
    PhraseFileCache cache;
    cached(cache);
    std::filesystem::remove(m_dir / "phrase_m");
    try {
        cached(cache);
        FAIL() << "a poem from a file that is gone";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.kind(), GenerationError::Kind::FileUnreadable);
    }
    write("phrase_m", "EOS b\r\nb EOS");
    EXPECT_EQ(cached(cache), fresh());
}

} // namespace
} // namespace utahako
