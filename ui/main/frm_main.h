#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <QMainWindow>

#include "ui/common/services.h"

class QAction;
class QActionGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QToolBar;

namespace utahako {
enum class Encoding;
class PhraseFileCache;
class RandomSource;
struct PoemRequest;
namespace builder {
class MoraCounter;
class Segmenter;
} // namespace builder
} // namespace utahako

namespace utahako::ui {

template <typename Form> struct FormRow;

// The main window: the poem box on the left, the four generator settings and the generate
// button on the right, the menu bar and the toolbar above.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(const Services& services, QWidget* parent = nullptr);
    ~frmMain() override;

    // Replaces the whole text of txtPoem. CR LF and lone CR become line breaks, as the box shows
    // them.
    void setPoemText(const QString& text);

protected:
    // Closes the windows it owns, the most recent first, then keeps the placement unless the
    // window is minimized.
    void closeEvent(QCloseEvent* event) override;
    // Holds the window at its stored place while the window system frames it.
    void showEvent(QShowEvent* event) override;
    // No menu for hiding the toolbar: it is always there.
    QMenu* createPopupMenu() override;

private:
    // The window's table of menus, toolbar buttons and controls, and the form built from it
    // (frm_main_form.cpp).
    static std::span<const FormRow<frmMain>> rows();
    void buildForm();
    // The toolbar's clicks and the menu keys that text boxes must not take (connect_commands.cpp).
    void connectCommands();

    void Command1_Click();

    // The menu and toolbar commands (commands.cpp).
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSend_Click();
    void mnuFileExit_Click();
    void mnuEditUndo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuFont_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    // The Poem menu (poem_menu.cpp).
    void mnuPoemForm_Click(QAction* entry);
    void mnuPoemStart_Click();
    void mnuPoemVertical_Click();
    // Chooses the command by the button's key alone.
    void tbToolBar_ButtonClick(QAction* button);

    // Asks for a text file and puts its fields into txtPoem. Throws TextFileError when the file
    // cannot be read; txtPoem is left as it was then.
    void openTextFile();
    // Asks for a name and writes the box there.
    void saveAs();
    // Writes the box to the file in the document's encoding, with the system's line ends. A
    // failure is told to the user; the file and the box stay as they were then.
    void saveTo(const QString& fileName);
    // The Poem menu's Form entries, which the table cannot give (poem_menu.cpp).
    void buildPoemMenu();
    // Whether MeCab reads here: the Form entries are disabled, saying what to install, where not.
    void checkFormReader();
    // What the next poem is asked to be, from the Poem menu's choices; phraseEnds collects where
    // the phrases end.
    PoemRequest poemRequest(std::vector<std::size_t>* phraseEnds);
    // Where the box's text may break in a column: between the phrases of the poem made last,
    // while the box holds it as it was made.
    std::vector<qsizetype> phraseBreaks(const QString& text) const;
    // The text box or number box with the keyboard focus, if one of this window's has it.
    QWidget* focusedBox() const;

    QToolBar* m_tbToolBar = nullptr;
    QPlainTextEdit* m_txtPoem = nullptr;
    QSlider* m_BlurCount = nullptr;
    QLineEdit* m_MinWord = nullptr;
    QLineEdit* m_MaxWord = nullptr;
    QLineEdit* m_RowCount = nullptr;
    QPushButton* m_Command1 = nullptr;

    Services m_services;
    std::unique_ptr<RandomSource> m_random;
    // The phrase file of the last press, cut and indexed, for the next press on the same file.
    std::unique_ptr<PhraseFileCache> m_phrases;
    // The file the box was opened from or last saved to, and the encoding it is written in;
    // empty for a new poem, which is written in UTF-8.
    QString m_fileName;
    std::optional<Encoding> m_fileEncoding;
    // The Poem menu's choices, kept until the program ends: the mora of each line of the form
    // (none for free verse) and the theme word.
    std::optional<std::vector<std::size_t>> m_form;
    QString m_start;
    QActionGroup* m_formGroup = nullptr;
    // MeCab's readings for the forms, made once the menu is first opened, and the counts kept
    // from poem to poem.
    bool m_readerChecked = false;
    std::unique_ptr<builder::Segmenter> m_reader;
    std::unique_ptr<builder::MoraCounter> m_counter;
    // The poem made last as the box shows it, and where its phrases end in that text.
    QString m_madePoem;
    std::vector<qsizetype> m_madeBreaks;
    // The stored outer top-left corner, until the first showing has placed the window there.
    std::optional<QPointF> m_storedPosition;
};

} // namespace utahako::ui
