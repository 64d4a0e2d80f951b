#include "platform/help.h"

namespace utahako::platform {
namespace {

HelpEngine* g_replacement = nullptr;

} // namespace

HelpError::HelpError(const std::string& description)
    : std::runtime_error(description)
{
}

HelpEngine& helpEngine()
{
    return g_replacement ? *g_replacement : systemHelpEngine();
}

void setHelpEngine(HelpEngine* replacement)
{
    g_replacement = replacement;
}

} // namespace utahako::platform
