#pragma once

#include <filesystem>
#include <optional>

#include "text/message.h"

namespace utahako {

// A generation that cannot go on. message() says why; what() is its short Japanese text for the
// user, in UTF-8.
class GenerationError : public MessageError
{
public:
    enum class Kind
    {
        FileUnreadable,
        TooManyLines,
        NoStartPhrases,
        BadRowCount,
        PoemTooLong,
        NoMatchingStart,
        FormUnreachable,
        Utf16File,
    };

    GenerationError(Kind kind, Message message);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// The error's message, and for a phrase file that is not there, where the copy installed with
// the program is, when there is one.
Message withBundledPhraseFile(const GenerationError& error,
                              const std::optional<std::filesystem::path>& bundled);

} // namespace utahako
