#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/piece_decoder.h"
#include "text/text.h"

namespace utahako {

class PageBuffer;

// The lines of one phrase file. Slot i holds line i; slots past the last line read as the empty
// text. Views handed out stay valid as long as the table lives.
class PhraseTable
{
public:
    // Slots 0 to 30000. A file with more lines is refused rather than cut, so that no poem is
    // made from part of a vocabulary without anyone noticing.
    static constexpr std::size_t kSlotCount = 30001;
    // A file above this size is refused before it is read. Phrase files of 30,001 lines take a
    // few MB; the bound keeps reading and cutting up any file within memory.
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024 * 1024;

    PhraseTable() = default;

    // Throws GenerationError when the file cannot be read or has too many lines.
    static PhraseTable load(const std::filesystem::path& path);
    // The bytes of a phrase file, decoded as load() decodes them.
    static PhraseTable fromBytes(std::string_view bytes, const std::string& name = "phrase_m");

    std::size_t lineCount() const { return m_lines.size(); }
    // Inline, since check reads every line and looks up every phrase through it.
    std::string_view slot(std::size_t i) const
    {
        return i < m_lines.size() ? m_lines[i] : std::string_view();
    }
    Encoding encoding() const { return m_encoding; }
    // The bytes of line i that the encoding could not read, each now a U+FFFD. A U+FFFD that a
    // UTF-8 file holds as a character is no such byte.
    std::size_t undecodableBytes(std::size_t i) const;

private:
    static PhraseTable fromText(std::shared_ptr<const void> owner, std::string_view text,
                                Encoding encoding, const std::string& name);

    // What holds the text: its own string, or the file's bytes when they are the text. Held
    // through a pointer so that moving the table keeps the views valid.
    std::shared_ptr<const void> m_owner;
    std::vector<std::string_view> m_lines;
    Encoding m_encoding = Encoding::Ascii;
    // For UTF-8: where the text holds a U+FFFD made for a byte, in order, from textStart.
    const char* m_textStart = nullptr;
    std::vector<std::uint32_t> m_badBytes;
};

// The same lines cut in the file's bytes, which are held once and decoded only where the walk
// uses them: the phrases it writes, and the keys and phrases it compares, which compare as text.
// Lines, keys and phrases are cut at CR, space and tab, which no character holds in any
// encoding read here.
class PhraseBytes
{
public:
    PhraseBytes() = default;

    // Throws GenerationError as PhraseTable::load does.
    static PhraseBytes load(const std::filesystem::path& path);
    // The same, or nothing when the file's bytes are those kept was made from.
    static std::optional<PhraseBytes> loadIfChanged(const std::filesystem::path& path,
                                                    const PhraseBytes& kept);
    static PhraseBytes fromBytes(std::string bytes, const std::string& name = "phrase_m");

    std::size_t lineCount() const { return m_lines.size(); }
    // The bytes of line i; inline, since the index reads every line's key through it.
    std::string_view slot(std::size_t i) const
    {
        return i < m_lines.size()
                   ? m_text.substr(m_lines[i].start, m_lines[i].end - m_lines[i].start)
                   : std::string_view();
    }
    // The low 32 bits of decoder().hash of line i's key, its first word: found as the lines are
    // cut, while each line's bytes are at hand.
    std::uint32_t keyHash(std::size_t i) const { return m_lines[i].keyHash; }
    Encoding encoding() const { return m_encoding; }
    const PieceDecoder& decoder() const { return m_decoder; }

private:
    // The file's bytes as read: size of them in buffer, and what it held beyond them.
    static PhraseBytes fromRead(std::shared_ptr<PageBuffer> buffer, std::size_t size,
                                std::string beyond, const std::string& name);
    // returns: the CRs of the text, when detection found them all.
    static PhraseBytes cut(std::shared_ptr<const void> owner, std::string_view bytes,
                           PieceDecoder decoder, const std::string& name,
                           const CarriageReturns* returns = nullptr);

    // What holds the bytes, through a pointer so that moving the table keeps the views valid.
    std::shared_ptr<const void> m_owner;
    std::string_view m_fileBytes; // all of them, when the table holds the file's own bytes
    bool m_holdsFileBytes = false;
    std::string_view m_text; // after a byte-order mark
    struct Line
    {
        std::uint32_t start;
        std::uint32_t end; // at its CR, or at the end of the text
        std::uint32_t keyHash;
    };
    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Ascii;
    PieceDecoder m_decoder = PieceDecoder::forDecodedText();
};

// The file the window reads: phrase_m in the current directory.
std::filesystem::path defaultPhrasePath();

// Reads a whole file; throws GenerationError(FileUnreadable) naming the path and the reason.
std::string readFileBytes(const std::filesystem::path& path);

} // namespace utahako
