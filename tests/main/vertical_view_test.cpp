// The poem in vertical writing as a reader sees it: the pictures the view draws are looked at cell
// by cell, where the ink of each character lies.

#include <memory>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "fake_services.h"
#include "open_main_window.h"
#include "pdf_printer.h"
#include "ui/common/dialogs.h"
#include "ui/main/frm_main.h"
#include "ui/vertical/vertical_layout.h"
#include "ui/vertical/vertical_view.h"

using utahako::ui::CellTurn;
using utahako::ui::frmMain;
using utahako::ui::frmVertical;
using utahako::ui::VerticalCell;
using utahako::ui::VerticalLayout;

namespace {

// Pictures are drawn at half the 300 dots per inch of a saved one, and kEm is one cell's side in
// those pixels: a 16-point cell is 16 * 150 / 72, about 33.3 pixels.
constexpr int kDpi = 150;
constexpr double kEm = utahako::ui::kVerticalPointSize * kDpi / 72.0;
// see() lays the text out a second time with this length, so its cells match the picture only
// while verticalPicture breaks columns at the same length.
constexpr int kPictureCells = 30; // a picture's longest column

// Where the ink of a region lies; empty when it has none.
QRectF inkIn(const QImage& picture, const QRectF& region)
{
    // Rounds outwards to whole pixels, then cuts to the picture so that pixel() is never asked for
    // a point outside it.
    const QRect area = region.toAlignedRect().intersected(picture.rect());
    // The edges start inside out, so the first ink pixel sets all four; right stays -1 when there
    // is none.
    int left = area.right() + 1, top = area.bottom() + 1, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Only the darker half of the grey scale counts as ink, which leaves out the faint
            // edges of smoothed characters.
            if (qGray(picture.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    // The far edges lie one past the last ink pixel: a lone pixel at 5,7 gives the region from 5,7
    // to 6,8, one wide and not empty.
    return QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
}

// A picture together with the layout of the same text, so that a character's index leads to its
// cell and to the ink drawn there.
struct Seen
{
    QImage picture;
    VerticalLayout layout;
    QRectF area;

    QRectF cell(int index) const
    {
        return utahako::ui::cellRect(layout.cells.at(index), area, kEm);
    }
    QRectF ink(int index) const { return inkIn(picture, cell(index)); }
};

Seen see(const QString& text)
{
    Seen seen;
    seen.picture = utahako::ui::verticalPicture(text, {}, kDpi);
    seen.layout = utahako::ui::layOutVertically(text, kPictureCells);
    // The page has a margin of two cells on every side. The layout's cells are placed from the
    // area within it, so a different margin in the picture would shift every cell looked at.
    const double margin = 2 * kEm;
    seen.area = QRectF(seen.picture.rect()).adjusted(margin, margin, -margin, -margin);
    return seen;
}

// The text of each column, first column first. A column without cells stays in the list as an
// empty text, which is how an empty line shows.
QStringList columnsOf(const VerticalLayout& layout)
{
    QStringList columns(layout.columns);
    for (const VerticalCell& cell : layout.cells) {
        columns[cell.column] += cell.text;
    }
    return columns;
}

} // namespace

class VerticalViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void columnsRightToLeft();
    void punctuationInTheUpperRight_data();
    void punctuationInTheUpperRight();
    void smallKanaTowardsTheUpperRight();
    void longMarkAndBracketsTurned();
    void digitsAcrossOrTurned();
    void linesBreakBetweenWords();
    void columnsNeverBeginWithClosingMarks();
    void readsAsOcrReadsIt();

    void viewFollowsThePoemBox();
    void viewOpensOnce();
    void picturePrintResolution();
    void pictureThatCannotBeWritten();
    void printsPages();
    void printCancelled();

private:
    // Each test checks the result before using it.
    std::unique_ptr<frmMain> openMain();
    frmVertical* openView(frmMain& form);
    // A QVERIFY failing in here leaves only this helper: the failure is recorded, but the calling
    // test goes on.
    void pick(QWidget& window, QMenuBar* bar, const QString& menu, const QString& entry);

    QTemporaryDir m_dir;
    utahako::test::FakeServices m_fakes;
    // The recorder inside m_fakes: tests set its answers before an action and read its requests
    // and messages afterwards.
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
};

void VerticalViewTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The phrase file is written under its bare name, so the current folder must be the temporary
    // one.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void VerticalViewTest::init()
{
    // Answers and messages left by one test would otherwise reach the next, and several tests
    // expect no messages at all.
    m_fakes.reset();
}

std::unique_ptr<frmMain> VerticalViewTest::openMain()
{
    return utahako::test::openMainWindow(m_fakes.services());
}

void VerticalViewTest::pick(QWidget& window, QMenuBar* bar, const QString& menuName,
                            const QString& entry)
{
    auto* menu = window.findChild<QMenu*>(menuName);
    QVERIFY2(menu, qPrintable(menuName));
    // Goes through real mouse clicks, so an entry that cannot be reached from its menu fails here.
    // The click on the entry waits until the menu is shown.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QAction* action = window.findChild<QAction*>(entry);
    QVERIFY2(action, qPrintable(entry));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    // The menu must be gone before the next click, or it could take that click itself.
    QTRY_VERIFY(!menu->isVisible());
}

// Null when the menu entry made no view under the main window, or when the view was not exposed in
// time.
frmVertical* VerticalViewTest::openView(frmMain& form)
{
    pick(form, form.menuBar(), "mnuPoem", "mnuPoemVertical");
    auto* view = form.findChild<frmVertical*>();
    if (view && !QTest::qWaitForWindowExposed(view)) {
        return nullptr;
    }
    return view;
}

void VerticalViewTest::columnsRightToLeft()
{
    const Seen seen = see("海に降る\n雨の音\n");
    // The line break at the end opens no third column. Breaks take no cell either: cells 0 to 3
    // are the first line, and cell 4 begins the second.
    QCOMPARE(seen.layout.columns, 2);
    QCOMPARE(columnsOf(seen.layout), QStringList({"海に降る", "雨の音"}));
    // The first line stands at the right, read from the top; the second to its left.
    const QRectF first = seen.ink(0);
    const QRectF second = seen.ink(4);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first.left() > second.right());
    // One pixel of overlap is allowed, since cells are looked at in whole pixels.
    QVERIFY(seen.ink(1).top() > first.bottom() - 1);
    QVERIFY(first.right() > seen.picture.width() / 2);
    // Nothing left of the last column's cells, but the margin.
    QVERIFY(inkIn(seen.picture, QRectF(0, 0, second.left() - 1, seen.picture.height())).isEmpty());
}

void VerticalViewTest::punctuationInTheUpperRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("、") << "空、海";
    QTest::newRow("。") << "空。海";
}

void VerticalViewTest::punctuationInTheUpperRight()
{
    QFETCH(QString, text);
    const Seen seen = see(text);
    QCOMPARE(seen.layout.cells.at(1).turn, CellTurn::Punctuation);
    const QRectF cell = seen.cell(1);
    const QRectF ink = seen.ink(1);
    QVERIFY(!ink.isEmpty());
    // The ink must lie wholly in the right half and, give or take a pixel, in the upper half. A
    // mark drawn as in horizontal writing would lie at the lower left.
    QVERIFY2(ink.left() > cell.center().x() && ink.bottom() < cell.center().y() + 1,
             qPrintable(QStringLiteral("cell %1,%2 ink %3,%4 %5x%6")
                            .arg(cell.left())
                            .arg(cell.top())
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.width())
                            .arg(ink.height())));
}

void VerticalViewTest::smallKanaTowardsTheUpperRight()
{
    const Seen seen = see("きゃっ");
    QCOMPARE(seen.layout.cells.at(1).turn, CellTurn::SmallKana);
    QCOMPARE(seen.layout.cells.at(2).turn, CellTurn::SmallKana);
    for (int index : {1, 2}) {
        const QRectF cell = seen.cell(index);
        const QRectF ink = seen.ink(index);
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.center().x() > cell.center().x());
        // Small kana need only lean upwards: their middle may lie up to a tenth of a cell, about 3
        // pixels, below the cell's.
        QVERIFY(ink.center().y() < cell.center().y() + kEm * 0.1);
        // The ink was searched for in whole pixels, so this fails once some lies in a pixel that
        // the cell's edge cuts.
        QVERIFY(cell.contains(ink));
    }
}

void VerticalViewTest::longMarkAndBracketsTurned()
{
    const Seen seen = see("「ラーメン」");
    QCOMPARE(seen.layout.cells.at(2).turn, CellTurn::Turned);
    // ー stands along the column.
    const QRectF mark = seen.ink(2);
    // Left unturned, the mark would be wider than tall.
    QVERIFY2(mark.height() > 3 * mark.width(),
             qPrintable(QStringLiteral("%1x%2").arg(mark.width()).arg(mark.height())));
    // 「 opens above the text, from the lower half of its cell; 」 closes it from the upper half.
    const QRectF open = seen.ink(0);
    const QRectF close = seen.ink(5);
    QVERIFY(open.center().y() > seen.cell(0).center().y());
    QVERIFY(close.center().y() < seen.cell(5).center().y());
    // Both lie across the column: wider than tall.
    QVERIFY(open.width() > open.height());
}

void VerticalViewTest::digitsAcrossOrTurned()
{
    const Seen seen = see("12月3日 2027年");
    QCOMPARE(seen.layout.cells.at(0).text, "12");
    QCOMPARE(seen.layout.cells.at(0).turn, CellTurn::Across);
    QCOMPARE(seen.layout.cells.at(2).text, "3");
    QCOMPARE(seen.layout.cells.at(2).turn, CellTurn::Across);
    // Two digits side by side in one cell, inside it.
    const QRectF twelve = seen.ink(0);
    // Digits side by side are about as wide as tall; one digit alone, or two stacked, would be
    // much narrower.
    QVERIFY(twelve.width() > twelve.height() * 0.9);
    QVERIFY(seen.cell(0).adjusted(-1, -1, 1, 1).contains(twelve));
    // One digit upright.
    const QRectF three = seen.ink(2);
    QVERIFY(three.height() > three.width());
    // Longer numbers and words lie on their side, half a cell a letter.
    const VerticalCell& year = seen.layout.cells.at(5);
    QCOMPARE(year.text, "2027");
    QCOMPARE(year.turn, CellTurn::Turned);
    // Four digits at half a cell each take two cells.
    QCOMPARE(year.span, 2);
    const QRectF number = seen.ink(5);
    QVERIFY(number.height() > 2 * number.width());
    QVERIFY(seen.cell(5).adjusted(-1, -1, 1, 1).contains(number));
    // Rows count cells, not characters: 12, 月, 3, 日 and the space take rows 0 to 4, 2027 takes 5
    // and 6, so 年 stands in row 7.
    QCOMPARE(seen.layout.cells.at(6).row, 7);
    const VerticalLayout words = utahako::ui::layOutVertically("Tokyo の夜", 10);
    QCOMPARE(words.cells.at(0).text, "Tokyo");
    // Five letters make two and a half cells, rounded up to three.
    QCOMPARE(words.cells.at(0).span, 3);
    // Full-width digits are read as the same.
    QCOMPARE(utahako::ui::layOutVertically("１２月", 10).cells.at(0).text, "12");
}

void VerticalViewTest::linesBreakBetweenWords()
{
    // Known phrase ends: 海に|降る|雨の|音.
    const VerticalLayout known = utahako::ui::layOutVertically("海に降る雨の音", 5, {2, 4, 6, 7});
    // The numbers are offsets just after each phrase. Of 2, 4, 6 and 7, the last that fits a
    // column of five cells is 4, so the break comes after 降る.
    QCOMPARE(columnsOf(known), QStringList({"海に降る", "雨の音"}));
    // Otherwise where kana give way to kanji, after punctuation.
    const VerticalLayout guessed = utahako::ui::layOutVertically("遠くの町で夜が明ける", 6);
    // Kana give way to kanji at offsets 3, 5 and 7; with six cells the break falls at 5, before 夜.
    QCOMPARE(columnsOf(guessed), QStringList({"遠くの町で", "夜が明ける"}));
    const VerticalLayout comma = utahako::ui::layOutVertically("ゆっくりと、しずかに", 7);
    // Seven cells would also hold し, but the column ends early, after the comma at offset 6.
    QCOMPARE(columnsOf(comma), QStringList({"ゆっくりと、", "しずかに"}));
    // A line that fits is one column, and an empty line an empty column.
    QCOMPARE(columnsOf(utahako::ui::layOutVertically("海\n\n空", 5)),
             QStringList({"海", "", "空"}));
}

void VerticalViewTest::columnsNeverBeginWithClosingMarks()
{
    // In the first three texts a plain cut after four cells would put the mark at the head of the
    // second column; in the last, 」 is itself the fourth cell.
    for (const char* text : {"あいうえ。か", "あいうえーか", "あいうえっか", "あいう」えお"}) {
        const VerticalLayout layout = utahako::ui::layOutVertically(QString::fromUtf8(text), 4);
        const QStringList columns = columnsOf(layout);
        QVERIFY2(columns.size() == 2, text);
        // Joined again, the columns must give the whole text, with no character lost or doubled by
        // moving the break.
        QCOMPARE(columns.join(QString()), QString::fromUtf8(text));
        QVERIFY2(!QStringLiteral("。ーっ」").contains(columns[1].at(0)), text);
    }
}

void VerticalViewTest::readsAsOcrReadsIt()
{
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    if (tesseract.isEmpty()) {
        QSKIP("tesseract is not installed");
    }
    QProcess languages;
    languages.start(tesseract, {"--list-langs"});
    QVERIFY(languages.waitForFinished());
    if (!languages.readAllStandardOutput().contains("jpn_vert")) {
        QSKIP("tesseract's vertical Japanese model (tesseract-ocr-jpn-vert) is not installed");
    }
    const QStringList lines = {QStringLiteral("海に降る、雨の音"),
                               QStringLiteral("遠くの町で夜が明ける"),
                               QStringLiteral("ラーメンの湯気")};
    const QString file = QDir(m_dir.path()).filePath("ocr.png");
    QVERIFY(utahako::ui::verticalPicture(lines.join('\n'), {}, 300).save(file));
    QProcess ocr;
    // Mode 5 has tesseract take the picture as one block of vertical text.
    ocr.start(tesseract, {file, "stdout", "-l", "jpn_vert", "--psm", "5"});
    QVERIFY(ocr.waitForFinished(60000));
    QString read = QString::fromUtf8(ocr.readAllStandardOutput());
    // The expected text is joined without line breaks, so the breaks and spaces OCR puts in must
    // not count as errors.
    read.remove(QRegularExpression("\\s"));
    // OCR misreads a character now and then; the columns' order it never should.
    const auto distance = [](const QString& a, const QString& b) {
        // Edit distance kept in a single row: after pass i, row[j] is the number of insertions,
        // deletions and replacements between the first i characters of a and the first j of b.
        std::vector<qsizetype> row(b.size() + 1);
        for (qsizetype j = 0; j <= b.size(); ++j) {
            row[j] = j;
        }
        for (qsizetype i = 1; i <= a.size(); ++i) {
            qsizetype diagonal = row[0];
            row[0] = i;
            for (qsizetype j = 1; j <= b.size(); ++j) {
                // The old value must be saved before it is overwritten, as it is the diagonal
                // neighbour of the next j.
                const qsizetype above = row[j];
                row[j] = std::min(
                    {row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
                diagonal = above;
            }
        }
        return row[b.size()];
    };
    const QString expected = lines.join(QString());
    const QString leftToRight = QStringList({lines[2], lines[1], lines[0]}).join(QString());
    // The lines have 8, 10 and 7 characters, 25 in all, so up to 3 errors pass.
    QVERIFY2(distance(read, expected) <= expected.size() / 8, qPrintable(read));
    QVERIFY2(distance(read, expected) < distance(read, leftToRight), qPrintable(read));
}

void VerticalViewTest::viewFollowsThePoemBox()
{
    auto form = openMain();
    QVERIFY(form);
    auto* box = form->findChild<QPlainTextEdit*>("txtPoem");
    frmVertical* view = openView(*form);
    QVERIFY(view);
    QCOMPARE(view->text(), box->toPlainText());
    QVERIFY(view->windowTitle().contains("縦書き"));
    auto* canvas = view->findChild<QWidget*>("picVertical");
    QVERIFY(canvas);
    // Counts the text columns on screen as runs of neighbouring pixel columns that hold ink; a
    // pixel column without ink ends a run.
    const auto inkColumns = [&] {
        const QImage shot = canvas->grab().toImage();
        int columns = 0;
        bool inColumn = false;
        for (int x = shot.width() - 1; x >= 0; --x) {
            bool ink = false;
            for (int y = 0; y < shot.height() && !ink; ++y) {
                ink = qGray(shot.pixel(x, y)) < 128;
            }
            columns += ink && !inColumn;
            inColumn = ink;
        }
        return columns;
    };
    // Painting comes after the event that caused it, so the drawn columns are waited for, while
    // text() is compared at once.
    QTRY_COMPARE(inkColumns(), 1);
    // Typed in the box: the view shows it as it is.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    box->insertPlainText("海\n空\n");
    QCOMPARE(view->text(), box->toPlainText());
    QTRY_COMPARE(inkColumns(), 3);
    // A poem made by the button: a line too long for a column breaks between its phrases.
    QFile phrases("phrase_m");
    QVERIFY(phrases.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each line names a phrase and the one that may follow it, with EOS at both ends. Every phrase
    // has a single follower here, so the poem can come out only one way.
    phrases.write("EOS 遠くの\r\n遠くの 町で\r\n町で 夜が\r\n夜が 明ける\r\n明ける EOS\r\n");
    phrases.close();
    form->findChild<QLineEdit*>("RowCount")->setText("1");
    QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(box->toPlainText(), "遠くの町で夜が明ける\n");
    // Running lengths of the phrases: 遠くの ends at 3, 町で at 5, 夜が at 7 and 明ける at 10.
    QCOMPARE(view->breaks(), (std::vector<qsizetype>{3, 5, 7, 10}));
    // Edited, the text's own word ends are looked for instead.
    box->insertPlainText("。");
    // Offsets belong to the text they were made with; after an edit they would point into the
    // wrong places.
    QVERIFY(view->breaks().empty());
    QVERIFY(m_dialogs.messages.empty());
}

void VerticalViewTest::viewOpensOnce()
{
    auto form = openMain();
    QVERIFY(form);
    QVERIFY(openView(*form));
    // The second request must bring back the view already there, not add another.
    QVERIFY(openView(*form));
    QCOMPARE(form->findChildren<frmVertical*>().size(), 1);
    form->close();
    // The view goes with the main window, though perhaps not before close() returns, hence the
    // wait.
    QTRY_COMPARE(form->findChildren<frmVertical*>().size(), 0);
}

void VerticalViewTest::picturePrintResolution()
{
    auto form = openMain();
    QVERIFY(form);
    form->findChild<QPlainTextEdit*>("txtPoem")->setPlainText("海に降る\n雨の音\n");
    frmVertical* view = openView(*form);
    QVERIFY(view);
    // The name has no ending, and the file is looked for below with .png added.
    const QString file = QDir(m_dir.path()).filePath("詩の絵");
    m_dialogs.saveAnswer = file;
    pick(*view, view->menuBar(), "mnuVerticalFile", "mnuVerticalSave");
    QCOMPARE(m_dialogs.saveRequests, QStringList({"画像として保存|PNG 画像 (*.png)|*.png|詩.png"}));
    QVERIFY(m_dialogs.messages.empty());
    QImage saved(file + ".png");
    QVERIFY(!saved.isNull());
    // 300 dots to the inch: a 16-point cell is 67 dots, the page two columns and a margin.
    QCOMPARE(saved.dotsPerMeterX(), 11811);
    QCOMPARE(saved.dotsPerMeterY(), 11811);
    const double em = 16.0 * 300 / 72;
    // Two columns of 1.75 cells and two margins of two cells make 7.5 cells of 66.7 dots, 500
    // across.
    QCOMPARE(saved.width(), static_cast<int>(std::ceil((2 * 1.75 + 4) * em)));
    // The page is eight cells tall between its margins although the longest line has four: 12
    // cells, 800 dots.
    QCOMPARE(saved.height(), static_cast<int>(std::ceil((8 + 4) * em)));
    // QImage's comparison also looks at the pixel format, which a file read back need not share,
    // so the format is made equal first.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             utahako::ui::verticalPicture("海に降る\n雨の音\n", {}, 300));
}

void VerticalViewTest::pictureThatCannotBeWritten()
{
    auto form = openMain();
    QVERIFY(form);
    frmVertical* view = openView(*form);
    QVERIFY(view);
    m_dialogs.saveAnswer = QDir(m_dir.path()).filePath("no-such-folder/詩.png");
    pick(*view, view->menuBar(), "mnuVerticalFile", "mnuVerticalSave");
    QCOMPARE(m_dialogs.messages.size(), std::size_t{1});
    // Only the beginning is compared; the reason that follows is left open.
    QVERIFY(m_dialogs.texts().first().startsWith(
        QStringLiteral("「%1」に保存できませんでした。").arg(m_dialogs.saveAnswer)));
}

void VerticalViewTest::printsPages()
{
    auto form = openMain();
    QVERIFY(form);
    QString poem;
    for (int line = 0; line < 60; ++line) {
        poem += QStringLiteral("海に降る雨の音\n");
    }
    form->findChild<QPlainTextEdit*>("txtPoem")->setPlainText(poem);
    frmVertical* view = openView(*form);
    QVERIFY(view);
    const QString file = QDir(m_dir.path()).filePath("poem.pdf");
    // Stands in for the user's choice in the printer dialog and sends the pages to a file that can
    // be read back.
    m_dialogs.printerAnswer = [&](QPrinter* printer) {
        printToPdf(printer, file);
    };
    pick(*view, view->menuBar(), "mnuVerticalFile", "mnuVerticalPrint");
    // Without printing, the entry must still answer with one message pointing to the picture, so
    // that is checked before the rest is skipped.
    if (!utahako::ui::printingAvailable()) {
        QCOMPARE(m_dialogs.texts(),
                 QStringList({"このウタハコでは印刷できません。画像として保存してから、その画像を"
                              "印刷してください。"}));
        QSKIP("this build has no printing");
    }
    QCOMPARE(m_dialogs.printRequests, 1);
    QVERIFY(m_dialogs.messages.empty());
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    // Sixty columns of 1.75 cells of 16 points do not fit one A5 page (420 points across).
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r");
    // 60 * 1.75 * 16 is 1680 points, four page widths even without margins. The line end in the
    // counted text keeps the /Pages node out of the count.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // A5 in points.
    QVERIFY(bytes.contains("/MediaBox [0 0 419") || bytes.contains("/MediaBox [0 0 420"));
}

void VerticalViewTest::printCancelled()
{
    auto form = openMain();
    QVERIFY(form);
    frmVertical* view = openView(*form);
    QVERIFY(view);
    // No printer answer is set, so the dialog counts as cancelled: it is asked for once, and no
    // message follows.
    pick(*view, view->menuBar(), "mnuVerticalFile", "mnuVerticalPrint");
    if (utahako::ui::printingAvailable()) {
        QCOMPARE(m_dialogs.printRequests, 1);
        QVERIFY(m_dialogs.messages.empty());
    }
}

QTEST_MAIN(VerticalViewTest)
#include "vertical_view_test.moc"
