#pragma once

#include <span>

#include <QDialog>

#include "ui/common/services.h"

class QLabel;
class QPushButton;
class QShowEvent;

namespace utahako::ui {

template <typename Form> struct FormRow;

// The About dialog. It loads each time it is shown, so nothing it shows is kept from one
// showing to the next.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(const Services& services, QWidget* owner = nullptr);

protected:
    // Loads the dialog afresh at every showing.
    void showEvent(QShowEvent* event) override;

private:
    // The dialog's table of controls and the form built from it (frm_about_form.cpp).
    static std::span<const FormRow<frmAbout>> rows();
    void buildForm();

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();

    Services m_services;
    QLabel* m_picIcon = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblVersion = nullptr;
    QPushButton* m_cmdOK = nullptr;
};

// Loads the About dialog, shows it modally over owner and returns once it has closed.
void showAbout(const Services& services, QWidget* owner);

} // namespace utahako::ui
