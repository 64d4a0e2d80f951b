#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "text/message.h"

namespace utahako {

// A generation that cannot go on. message() says why; what() is its short Japanese text for the
// user, in UTF-8.
class GenerationError : public std::runtime_error
{
public:
    enum class Kind
    {
        FileUnreadable,
        TooManyLines,
        NoStartPhrases,
        BadRowCount,
        PoemTooLong,
    };

    GenerationError(Kind kind, Message message);

    Kind kind() const { return m_kind; }
    const Message& message() const { return m_message; }

private:
    Kind m_kind;
    Message m_message;
};

// The error's message, and for a phrase file that is not there, where the copy installed with
// the program is, when there is one.
Message withBundledPhraseFile(const GenerationError& error,
                              const std::optional<std::filesystem::path>& bundled);

} // namespace utahako
