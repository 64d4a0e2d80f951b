#pragma once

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
        ShapeUnreachable,
    };

    GenerationError(Kind kind, Message message);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace utahako
