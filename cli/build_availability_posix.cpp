/*
 * Picks the MeCab advice for POSIX systems, as a message id.
 */
#include "cli/build_availability.h"

namespace utahako::cli {

MessageId mecabBuildAdvice()
{
    return MessageId::CliMecabAdvicePosix;
}

} // namespace utahako::cli
