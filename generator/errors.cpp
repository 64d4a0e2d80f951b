/*
 * Builds the error a failed generation throws and, when the phrase file was not found, extends its
 * message with the installed copy's path.
 */
#include "generator/errors.h"

#include <utility>

#include "text/file_read.h"

namespace utahako {

GenerationError::GenerationError(Kind kind, Message message)
    : MessageError(std::move(message))
    , m_kind(kind)
{
}

Message withBundledPhraseFile(const GenerationError& error,
                              const std::optional<std::filesystem::path>& bundled)
{
    const Message& message = error.message();
    // FileUnreadable alone does not say the file is absent, so the first part must be
    // FileNotFound; front() needs the empty check before it.
    const bool missing = error.kind() == GenerationError::Kind::FileUnreadable &&
                         message.id == MessageId::PhraseFileUnreadable && !message.parts.empty() &&
                         message.parts.front().id == MessageId::FileNotFound;
    if (!missing || !bundled) {
        return message;
    }
    return {MessageId::PhraseFileMissingBundledAt,
            {},
            {message, {MessageId::Verbatim, {shownPath(*bundled)}}}};
}

} // namespace utahako
