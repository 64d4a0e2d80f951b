#pragma once

#include <memory>

#include <QMainWindow>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QToolBar;

namespace utahako {
class RandomSource;
}

namespace utahako::ui {

// The main window: the poem box on the left, the four generator settings and the generate
// button on the right, the menu bar and the toolbar above.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Replaces the whole text of txtPoem. CR LF and lone CR become line breaks, as the box shows
    // them.
    void setPoemText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    // No menu for hiding the toolbar: it is always there.
    QMenu* createPopupMenu() override;

private:
    // The controls and their places (frm_main_form.cpp).
    void buildForm();
    // The menu bar and the toolbar from their tables, and the commands behind them (menus.cpp).
    void buildMenuBar();
    void buildToolBar();
    void connectCommands();

    void Form_Load();
    void Form_Unload();
    void Command1_Click();

    QToolBar* m_tbToolBar = nullptr;
    QPlainTextEdit* m_txtPoem = nullptr;
    QSlider* m_BlurCount = nullptr;
    QLineEdit* m_MinWord = nullptr;
    QLineEdit* m_MaxWord = nullptr;
    QLineEdit* m_RowCount = nullptr;
    QPushButton* m_Command1 = nullptr;

    std::unique_ptr<RandomSource> m_random;
};

} // namespace utahako::ui
