#pragma once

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
        NoMatchingStart,
        ShapeUnreachable,
    };

    GenerationError(Kind kind, Message message);

    Kind kind() const { return m_kind; }
    const Message& message() const { return m_message; }

private:
    Kind m_kind;
    Message m_message;
};

} // namespace utahako
