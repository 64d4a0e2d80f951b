#pragma once

#include <stdexcept>

#include <QString>
#include <QWindow>

namespace utahako::platform {

// The help viewer could not be reached at all. description() is what the user is shown.
class HelpError : public std::runtime_error
{
public:
    explicit HelpError(const QString& description);

    QString description() const { return m_description; }

private:
    QString m_description;
};

// Shows the contents page of a help file.
class HelpEngine
{
public:
    virtual ~HelpEngine() = default;

    // window is the native handle of the window the help belongs to. Throws HelpError when the
    // viewer cannot be called; a viewer that runs and then fails reports that itself.
    virtual void showContents(WId window, const QString& helpFile) = 0;
};

// The system's help viewer: WinHelpA on Windows, the desktop's viewer for the file elsewhere.
HelpEngine& systemHelpEngine();

// The help engine in use; the system's unless a test installs its own. nullptr restores it.
HelpEngine& helpEngine();
void setHelpEngine(HelpEngine* replacement);

} // namespace utahako::platform
