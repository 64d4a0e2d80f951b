#pragma once

#include <QUrl>

namespace utahako::ui {

// The desktop's own programs for an address: the mail program for mailto:, the browser for a page.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // False when no program took the address.
    virtual bool openUrl(const QUrl& url) = 0;
};

// Through QDesktopServices: the shell's handler on Windows, xdg-open or the portal elsewhere.
class QtDesktop : public Desktop
{
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace utahako::ui
