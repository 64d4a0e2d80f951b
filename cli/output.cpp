/*
 * Sends UTF-8 text to the standard streams in the chosen encoding and keeps track of failed
 * writes. write records a failure in the state below and tells its caller nothing, so a command
 * can write many pieces and learn the outcome once from finishOutput, which makes an exit status
 * of it. setOutputEncoding affects only the writes that come after it.
 */
#include "cli/output.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "cli/console.h"
#include "cli/language.h"
#include "text/encoder.h"
#include "text/file_read.h"
#include "text/message.h"
#include "text/utf8.h"

namespace utahako::cli {
namespace {

bool g_writeFailed = false;
int g_writeError = 0;
OutputEncoding g_encoding = defaultOutputEncoding();

} // namespace

std::string encodeOutput(std::string_view text, OutputEncoding encoding)
{
    if (encoding == OutputEncoding::Utf8) {
        return std::string(text);
    }
    static const std::unique_ptr<TextEncoder> cp932 = createCp932Encoder();
    std::string bytes;
    bytes.reserve(text.size());
    // Character by character, so that a missing one leaves a mark where it stood.
    DroppedCharacters dropped;
    for (std::size_t i = 0; i < text.size();) {
        // The min keeps a character cut short at the end of the text from counting past it: a
        // three-byte lead with one byte left gives a length of 1.
        const std::size_t length =
            std::min(utf8CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::size_t before = dropped.count;
        bytes += cp932->encode(text.substr(i, length), dropped);
        if (dropped.count != before) {
            bytes += '?';
            // Only the count matters here, so the examples are not left to pile up.
            dropped.examples.clear();
        }
        i += length;
    }
    return bytes;
}

void setOutputEncoding(OutputEncoding encoding)
{
    g_encoding = encoding;
}

void write(std::FILE* stream, std::string_view text)
{
    // Cleared first, so that a value left by an earlier call is not taken for this write's error.
    errno = 0;
    if (!writeText(stream, text, g_encoding)) {
        if (!g_writeFailed) {
            g_writeError = errno;
        }
        g_writeFailed = true;
    }
}

void printError(std::string_view message)
{
    std::string line(kProgram);
    line += ": ";
    line += message;
    line += '\n';
    write(stderr, line);
}

int finishOutput()
{
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    // Saved at once, since the calls below may change errno.
    const int flushError = errno;
    if (flushFailed || std::ferror(stdout) || g_writeFailed) {
        // The first failed write goes before the flush, being nearer the cause; EIO stands in when
        // neither left an error number.
        const int error = g_writeFailed && g_writeError != 0 ? g_writeError
                          : flushError != 0                  ? flushError
                                                             : EIO;
        printError(say(MessageId::CliOutputFailed, {say(systemErrorMessage(error))}));
        return kExitUnusable;
    }
    return kExitOk;
}

bool writeFailed()
{
    return g_writeFailed;
}

} // namespace utahako::cli
