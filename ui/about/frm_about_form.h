#pragma once

class QDialog;
class QFrame;
class QLabel;
class QPushButton;

namespace utahako::ui {

// The widgets of frmAbout, built from the layout table in frm_about_form.cpp.
struct AboutForm
{
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
    // The etched rule Line1: index 1 the grey line, index 0 the white one below it.
    QFrame* Line1_1 = nullptr;
    QFrame* Line1_0 = nullptr;

    void setupUi(QDialog* dialog);
};

} // namespace utahako::ui
