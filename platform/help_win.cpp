#include <windows.h>

#include <QByteArray>

#include "platform/help.h"

namespace utahako::platform {
namespace {

using WinHelpFunction = BOOL(WINAPI*)(HWND, LPCSTR, UINT, ULONG_PTR);

class WindowsHelpEngine : public HelpEngine
{
public:
    void showContents(WId window, const QString& helpFile) override
    {
        // Looked up at the call, so a system without the help engine gets a message instead of
        // a program that does not start.
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const auto winHelp =
            user32 ? reinterpret_cast<WinHelpFunction>(GetProcAddress(user32, "WinHelpA"))
                   : nullptr;
        if (!winHelp) {
            throw HelpError(QStringLiteral("ヘルプエンジン (WinHelpA) を呼び出せません。"));
        }
        // The A function takes the name in the ANSI code page, the local 8-bit encoding on
        // Windows. Its result is not looked at: the engine tells the user itself what went wrong.
        const QByteArray name = helpFile.toLocal8Bit();
        winHelp(reinterpret_cast<HWND>(window), name.constData(), HELP_CONTENTS, 0);
    }
};

} // namespace

HelpEngine& systemHelpEngine()
{
    static WindowsHelpEngine system;
    return system;
}

} // namespace utahako::platform
