#pragma once

#include <stdexcept>
#include <string>

namespace utahako {

// A generation that cannot go on. what() is a short Japanese message for the user, in UTF-8.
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

    GenerationError(Kind kind, const std::string& message);

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace utahako
