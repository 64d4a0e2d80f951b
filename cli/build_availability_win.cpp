/*
 * Picks the MeCab advice for Windows, as a message id.
 */
#include "cli/build_availability.h"

namespace utahako::cli {

MessageId mecabBuildAdvice()
{
    return MessageId::CliMecabAdviceWindows;
}

} // namespace utahako::cli
