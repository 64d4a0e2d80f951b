// The field reader behind File > Open, on any text and on any file bytes.
//
// Input: the bytes of a text file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "scratch_file.h"
#include "text/field_reader.h"
#include "text/text.h"

namespace {

using namespace utahako;

// Aborts on a broken property, which the fuzzer reports as a crash together with the input. The
// text need not end in a NUL, so its length is passed as the precision, cut to 300 bytes.
void check(bool holds, const char* what, std::string_view text = {})
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n  \"%.*s\"\n", what,
                     static_cast<int>(text.size() > 300 ? 300 : text.size()), text.data());
        std::abort();
    }
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDelimiter(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Without double quotes every field is the text between two delimiters, less its outer blanks.
std::string unquotedFields(std::string_view text)
{
    std::string joined;
    std::size_t start = 0;
    // Runs while start equals the size too, so that the empty field after a last delimiter gets
    // its turn; start then passes the size and the loop ends. "a, b" gives "a" and "b", joined as
    // "ab".
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !isDelimiter(text[end])) {
            ++end;
        }
        std::string_view field = text.substr(start, end - start);
        while (!field.empty() && isBlank(field.front())) {
            field.remove_prefix(1);
        }
        while (!field.empty() && isBlank(field.back())) {
            field.remove_suffix(1);
        }
        joined += field;
        start = end + 1;
    }
    return joined;
}

// The fields come from the text in order, each one after the one before.
void checkReader(std::string_view text)
{
    FieldReader reader(text);
    // The end of the last field that was not empty. Fields are views into text, so plain pointer
    // comparison shows whether the next one lies further on.
    const char* after = text.data();
    std::size_t fields = 0;
    while (!reader.atEnd()) {
        const std::string_view field = reader.next();
        // Counts empty fields too, so a reader that stands still is caught instead of looping for
        // ever.
        check(++fields <= text.size(), "more fields than bytes: the reader does not move on", text);
        // An empty view need not point into the text, so its place is not checked.
        if (field.empty()) {
            continue;
        }
        check(field.data() >= after && field.data() + field.size() <= text.data() + text.size(),
              "a field that is not the next part of the text", text);
        check(field.find_first_of("\r\n") == std::string_view::npos, "a field holds a line end",
              field);
        const std::size_t position = static_cast<std::size_t>(field.data() - text.data());
        // A blank may lead a field only right behind a double quote, as in "\" a\"", where the
        // blank at 1 follows the quote at 0. The position test keeps the look back inside the
        // text.
        check(!isBlank(field.front()) || (position > 0 && text[position - 1] == '"'),
              "a field keeps the blanks in front of it", field);
        after = field.data() + field.size();
    }
    check(reader.next().empty(), "a field after the end");
}

void checkJoined(std::string_view text)
{
    const std::string joined = joinFields(text);
    check(joined.size() <= text.size(), "the joined fields are longer than the text", text);
    check(joined.find_first_of("\r\n") == std::string::npos, "the result is not a single line",
          joined);
    // Every character of the result stands in the text, in the same order.
    std::size_t at = 0;
    for (const char c : joined) {
        // Taking the earliest match leaves the most text for the rest, so this finds an in-order
        // match whenever there is one: "ab" in "xaxb" matches at 1 and 3.
        at = text.find(c, at);
        check(at != std::string_view::npos, "the result holds what the text does not", joined);
        ++at;
    }
    // Without quotes the simple model in unquotedFields must agree exactly; with them only the
    // looser checks above apply.
    if (text.find('"') == std::string_view::npos) {
        check(joined == unquotedFields(text), "unquoted fields joined wrongly", text);
        check(joined.find(',') == std::string::npos, "a comma outside quotes was kept", joined);
    }
}

const std::filesystem::path& textFilePath()
{
    // Made once and shared by all inputs of the process, so each input replaces the one before.
    static const fuzz::ScratchFile file("utahako_fuzz_text");
    return file.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The raw bytes may be no valid UTF-8 at all; the reader has to keep its properties on them as
    // well as on the decoded text below.
    checkReader(bytes);
    checkJoined(bytes);

    const std::string text = decodeText(bytes).text;
    checkJoined(text);
    {
        // The inner scope closes the stream, so that buffered bytes are on file before the read
        // below. trunc drops what a longer earlier input left.
        std::ofstream out(textFilePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        check(static_cast<bool>(out), "the fuzzer could not write its text file");
    }
    std::string fromFile;
    try {
        fromFile = readFieldsFromFile(textFilePath());
    } catch (const TextFileError& error) {
        // UTF-16, and only UTF-16, is refused with its fix.
        check(error.message().id == MessageId::TextFileIsUtf16 && looksLikeUtf16(bytes),
              "a readable file was refused", error.what());
        // A refused file gives no text to compare.
        return 0;
    }
    // The other half of the check in the handler: together they demand a refusal exactly when
    // looksLikeUtf16 holds.
    check(!looksLikeUtf16(bytes), "UTF-16 was read as text", fromFile);
    // Reading through a file must match decoding the bytes in memory and joining the result.
    check(fromFile == joinFields(text), "the file reads differently from its text", fromFile);
    check(isValidUtf8(fromFile), "the result is not valid UTF-8", fromFile);
    return 0;
}
