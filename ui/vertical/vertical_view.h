#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QScrollArea;

namespace utahako::ui {

class Dialogs;

// Where a text's lines may break: offsets after which a new column may begin, sorted; empty
// when they are not known and a break is looked for where a word may end.
using BreaksOf = std::function<std::vector<qsizetype>(const QString&)>;

// The size poems are set in on paper and in pictures, in points.
inline constexpr double kVerticalPointSize = 16.0;
// Pictures are made for print.
inline constexpr int kPictureDpi = 300;

// The text in vertical writing on white, at dpi dots to the inch, a margin of two cells round it.
QImage verticalPicture(const QString& text, const std::vector<qsizetype>& breaks, int dpi);

// Prints the text through the system's print dialog, one page after another as its columns
// need. The user is told where it cannot be.
void printVertically(QWidget* parent, Dialogs& dialogs, const QString& text,
                     const std::vector<qsizetype>& breaks);

// A window that shows the poem box's text in vertical writing, as it is now and as it changes,
// and saves it as a picture or prints it.
class frmVertical : public QMainWindow
{
    Q_OBJECT

public:
    frmVertical(QPlainTextEdit* source, Dialogs& dialogs, BreaksOf breaks, QWidget* owner);

    // What is shown, and where it may break.
    QString text() const;
    std::vector<qsizetype> breaks() const;
    // The cell size on screen, in pixels.
    static constexpr double kScreenEm = 28.0;

    void mnuVerticalSave_Click();
    void mnuVerticalPrint_Click();

private:
    void follow();

    QPointer<QPlainTextEdit> m_source;
    Dialogs& m_dialogs;
    BreaksOf m_breaks;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};

} // namespace utahako::ui
