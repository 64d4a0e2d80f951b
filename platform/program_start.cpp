#include "platform/program_start.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#endif

namespace utahako::platform {
namespace {

ProgramStarter* g_replacement = nullptr;

bool hasSystemAttribute(const QString& path)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_SYSTEM) != 0;
#else
    // POSIX files carry no such mark.
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

bool DetachedProgramStarter::start(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    // The program and its (empty) argument list go separately, so a path with spaces is run as
    // one program and not cut into a shorter program with arguments.
    return QProcess::startDetached(path, QStringList());
}

ProgramStarter& programStarter()
{
    static DetachedProgramStarter real;
    return g_replacement ? *g_replacement : real;
}

void setProgramStarter(ProgramStarter* replacement)
{
    g_replacement = replacement;
}

bool isOrdinaryFile(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden() && !hasSystemAttribute(path);
}

} // namespace utahako::platform
