#pragma once

#include <memory>

#include <QTest>

#include "ui/common/services.h"
#include "ui/main/frm_main.h"

namespace utahako::test {

// The main window shown as the program shows it, once the display has put it on screen; null
// when it never does.
inline std::unique_ptr<ui::frmMain> openMainWindow(const ui::Services& services)
{
    auto form = std::make_unique<ui::frmMain>(services);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        return nullptr;
    }
    return form;
}

} // namespace utahako::test
