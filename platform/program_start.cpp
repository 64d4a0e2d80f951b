/*
 * Hands callers one shared ProgramStarter: the replacement while one is set, otherwise a detached
 * starter built on first use.
 */
#include "platform/program_start.h"

namespace utahako::platform {
namespace {

ProgramStarter* g_replacement = nullptr;

} // namespace

ProgramStarter& programStarter()
{
    static DetachedProgramStarter real;
    return g_replacement ? *g_replacement : real;
}

void setProgramStarter(ProgramStarter* replacement)
{
    // Only the pointer is kept, so the replacement must outlive its use; null brings the real
    // starter back.
    g_replacement = replacement;
}

} // namespace utahako::platform
