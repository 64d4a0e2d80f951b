/*
 * Checks the about dialog against fake services: frame, layout, painting, texts, focus, keys, the
 * system information button and placement. Before each test init makes a fresh owner window. A
 * test then either inspects an unshown dialog, which has its design texts, or shows it first,
 * which runs the form's load. Messages and started programs are read back from the recording
 * fakes, and the fake registry decides whether the system information tool can be found. Two tests
 * enter a modal loop and act inside it from a timer queued beforehand.
 */
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "about_tests.h"
#include "fake_services.h"
#include "open_windows.h"
#include "platform/program_start.h"
#include "platform/registry.h"
#include "ui/about/frm_about.h"
#include "ui/resources/app_icon.h"
#include "utahako/version.h"

using namespace utahako;

namespace {

const QString kUnavailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");
const QString kVersionCaption = QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + version::kText;

// Finds a child by object name and type. The warning puts the missing name in the log, since the
// null result alone would not tell which child was meant.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qWarning("no child %s", name);
    }
    return found;
}

// Loaded is tracked apart from visible: the form counts as loaded while test::openWindows() lists
// it, so tests check both after closing.
bool isLoadedForm(QWidget* form)
{
    return test::openWindows().contains(form);
}

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each one and around each
// data row. A slot whose name ends in _data fills the table for the test of the same name.
class FrmAboutTest : public QObject
{
    Q_OBJECT

private:
    test::FakeServices m_fakes;
    // These references bind to members of m_fakes, so m_fakes has to stay declared before them.
    platform::MemoryRegistry& m_hive = m_fakes.registry;
    test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
    test::RecordingStarter& m_starter = m_fakes.programs;
    // Parent of the dialogs under test. A dialog on a test's stack is destroyed when the test
    // returns, before cleanup deletes the owner; the other way round, the owner would delete a
    // stack object as its child.
    QWidget* m_owner = nullptr;

    void showOwner()
    {
        m_owner = new QWidget;
        m_owner->setObjectName(QStringLiteral("frmMain"));
        m_owner->setGeometry(120, 90, 640, 480);
        m_owner->show();
        // A failing QVERIFY returns from this helper only. As this is the last step of init, Qt
        // Test then skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    }
    // Shows the dialog without a modal loop, so the test goes on beside it, and returns once it is
    // active.
    void showDialog(ui::frmAbout& dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Without an active window QApplication::focusWidget() is null and the key tests have no
        // target. Activation may arrive later through the event loop, hence the waiting check
        // below.
        QApplication::setActiveWindow(&dialog);
        QTRY_VERIFY(dialog.isActiveWindow());
    }

private slots:
    void init()
    {
        // Tests count messages from zero and expect no tool in the registry, so nothing may carry
        // over from the test before.
        m_fakes.reset();
        showOwner();
    }
    void cleanup()
    {
        delete m_owner;
        m_owner = nullptr;
    }

    void frameIsAFixedOwnedDialog()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("バージョン情報"));
        QVERIFY(dialog.isWindow());
        QCOMPARE(dialog.parentWidget(), m_owner);
        QCOMPARE(dialog.size(), QSize(391, 242));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        QCOMPARE(dialog.minimumSize(), QSize(391, 242));
        QCOMPARE(dialog.maximumSize(), QSize(391, 242));
        const Qt::WindowFlags flags = dialog.windowFlags();
        // The window type shares one value with the hint bits, so it is masked out and compared
        // whole; the hints are tested bit by bit.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!dialog.isSizeGripEnabled());
    }

    void controlsSitAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("picIcon") << "picIcon" << QRect(16, 16, 36, 36);
        QTest::newRow("lblTitle") << "lblTitle" << QRect(70, 16, 273, 32);
        QTest::newRow("lblVersion") << "lblVersion" << QRect(70, 52, 273, 15);
        QTest::newRow("lblDescription") << "lblDescription" << QRect(70, 75, 273, 78);
        QTest::newRow("lblDisclaimer") << "lblDisclaimer" << QRect(17, 175, 258, 55);
        QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 175, 98, 23);
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 205, 97, 23);
        // The two rules touch: the grey one fills row 162 from x 15 to 376 (15 + 362 - 1), the
        // white one rows 163 and 164 from x 16 to 376.
        QTest::newRow("Line1(1)") << "Line1_1" << QRect(15, 162, 362, 1);
        QTest::newRow("Line1(0)") << "Line1_0" << QRect(16, 163, 361, 2);
    }
    void controlsSitAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        // Looked up as a plain QWidget, so that one table serves labels, buttons and rules alike.
        QWidget* widget = dialog.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), rect);
    }

    // The description, in the word the window and the messages use, wraps within its label.
    void descriptionFitsItsLabel()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        const auto* label = child<QLabel>(&dialog, "lblDescription");
        QVERIFY(label->text().contains(QStringLiteral("フレーズファイル")));
        QVERIFY(!label->text().contains(QStringLiteral("語句")));
        QVERIFY(label->wordWrap());
        // The wrapped text may need at most 78 pixels at the label's width of 273; on failure the
        // height it needs is printed.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QString::number(label->heightForWidth(label->width()))));
    }

    // QRect::right() is left + width - 1, so the different places and widths still meet: 283 + 98
    // - 1 and 284 + 97 - 1 are both 380.
    void buttonsShareTheirRightEdge()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        QCOMPARE(child<QPushButton>(&dialog, "cmdOK")->geometry().right(),
                 child<QPushButton>(&dialog, "cmdSysInfo")->geometry().right());
    }

    void designTexts()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        QCOMPARE(child<QLabel>(&dialog, "lblDisclaimer")->text(),
                 QStringLiteral("このプログラムはフリーソフトウェアです。"));
        QCOMPARE(child<QPushButton>(&dialog, "cmdOK")->text(), QStringLiteral("OK"));
        // The & makes S the access key, which systemInformationLeavesTheDialogOpen presses as
        // Alt+S.
        QCOMPARE(child<QPushButton>(&dialog, "cmdSysInfo")->text(),
                 QStringLiteral("ｼｽﾃﾑ情報(&S)..."));
        QVERIFY(!child<QLabel>(&dialog, "lblDescription")->text().isEmpty());
        // Not loaded yet: the two labels still hold their design texts.
        QVERIFY(!isLoadedForm(&dialog));
        QVERIFY(child<QLabel>(&dialog, "lblTitle")->text() != QStringLiteral("ウタハコ"));
    }

    void rulePaintsGreyAboveWhite()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        showDialog(dialog);
        // Pixels are read at widget coordinates, which match the grabbed image at a device pixel
        // ratio of 1.
        const QImage image = dialog.grab().toImage();
        const QRgb grey = qRgb(128, 128, 128);
        const QRgb white = qRgb(255, 255, 255);
        QCOMPARE(image.pixel(15, 162), grey);
        QCOMPARE(image.pixel(376, 162), grey);
        QCOMPARE(image.pixel(16, 163), white);
        QCOMPARE(image.pixel(376, 164), white);
        // The grey line starts one pixel further left than the white one.
        QVERIFY(image.pixel(15, 163) != white);
        // The last three probes lie just outside the rule, above, below and to the right, so a
        // rule drawn too thick or too long fails.
        QVERIFY(image.pixel(200, 161) != grey);
        QVERIFY(image.pixel(200, 165) != white);
        QVERIFY(image.pixel(377, 163) != white);
    }

    void pictureShowsTheIconOnLightGrey()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        auto* picIcon = child<QLabel>(&dialog, "picIcon");
        QCOMPARE(picIcon->palette().color(QPalette::Window), QColor(192, 192, 192));
        // A child widget paints its palette's window colour only with this set; the palette alone
        // would not show.
        QVERIFY(picIcon->autoFillBackground());
        // Compared as images because QPixmap has no comparison by content.
        QCOMPARE(picIcon->pixmap().toImage(), resources::appIcon().pixmap(32, 32).toImage());
        showDialog(dialog);
        // Inside the sunken border, where the icon leaves the background showing.
        const QImage image = picIcon->grab().toImage();
        // (18, 18) is the middle of the 36 by 36 picture, where an icon may draw, so the grey is
        // checked only when there is none.
        if (resources::appIcon().isNull()) {
            QCOMPARE(image.pixel(18, 18), qRgb(192, 192, 192));
        }
    }

    void textColours()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
            // Read from the palette, since smoothed glyphs need not contain a pure black pixel.
            QCOMPARE(child<QLabel>(&dialog, name)->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
        }
    }

    // Counterpart of designTexts: showing the dialog replaces the design texts of these two labels
    // and leaves the window title as it was.
    void loadSetsTitleAndVersion()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        showDialog(dialog);
        QVERIFY(isLoadedForm(&dialog));
        QCOMPARE(child<QLabel>(&dialog, "lblTitle")->text(), QStringLiteral("ウタハコ"));
        QCOMPARE(child<QLabel>(&dialog, "lblVersion")->text(), kVersionCaption);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    }

    void loadRunsAgainAtEveryShowing()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        auto* lblTitle = child<QLabel>(&dialog, "lblTitle");
        auto* lblVersion = child<QLabel>(&dialog, "lblVersion");
        showDialog(dialog);
        QVERIFY(isLoadedForm(&dialog));
        // Escape hides and unloads the form, but the dialog object and its labels live on, so the
        // pointers above stay valid.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!isLoadedForm(&dialog));

        // Text left over from the first load would pass the checks below; only a second load can
        // replace these markers.
        lblTitle->setText(QStringLiteral("stale"));
        lblVersion->setText(QStringLiteral("stale"));
        showDialog(dialog);
        QVERIFY(isLoadedForm(&dialog));
        QCOMPARE(lblTitle->text(), QStringLiteral("ウタハコ"));
        QCOMPARE(lblVersion->text(), kVersionCaption);
    }

    void focusStartsOnOkAndFollowsTheTabIndex()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        auto* cmdOK = child<QPushButton>(&dialog, "cmdOK");
        auto* cmdSysInfo = child<QPushButton>(&dialog, "cmdSysInfo");
        QVERIFY(cmdOK->isDefault());
        showDialog(dialog);
        QTRY_COMPARE(QApplication::focusWidget(), cmdOK);

        // Only the buttons take the focus, in the order of their tab index.
        QList<QWidget*> order;
        // The focus chain is a ring that also holds widgets the Tab key skips, so the walk filters
        // by focus policy and ends on reaching cmdOK again.
        QWidget* widget = cmdOK;
        do {
            if (widget->focusPolicy() & Qt::TabFocus) {
                order << widget;
            }
            widget = widget->nextInFocusChain();
        } while (widget != cmdOK);
        QCOMPARE(order, (QList<QWidget*>{cmdOK, cmdSysInfo}));
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cmdSysInfo);
        // From the last button Tab wraps round to the first.
        QTest::keyClick(&dialog, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cmdOK);

        // Focus is back on OK after closing with it elsewhere and showing again.
        QTest::keyClick(&dialog, Qt::Key_Tab);
        dialog.close();
        showDialog(dialog);
        QTRY_COMPARE(QApplication::focusWidget(), cmdOK);
    }

    void keysAndCloseButtonClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        // Qt tells the keypad's Enter from the main Return key, so each has its own row.
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Return") << "Return";
        QTest::newRow("OK clicked") << "click";
        QTest::newRow("Space on OK") << "space";
        QTest::newRow("close button") << "close";
    }
    void keysAndCloseButtonClose()
    {
        QFETCH(QString, how);
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        showDialog(dialog);
        if (how == QLatin1String("Esc")) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else if (how == QLatin1String("Enter")) {
            // QTest delivers a key straight to the widget it is given, so the focused button is
            // named here, as a real key press would reach it first.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        } else if (how == QLatin1String("Return")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(child<QPushButton>(&dialog, "cmdOK"), Qt::LeftButton);
        } else if (how == QLatin1String("space")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        } else {
            // Stands for the title bar's button, and returns false if the dialog refused to close.
            QVERIFY(dialog.close());
        }
        QVERIFY(!dialog.isVisible());
        QVERIFY(!isLoadedForm(&dialog));
        QVERIFY(m_dialogs.messages.empty());
    }

    void systemInformationLeavesTheDialogOpen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("access key") << "alt+s";
        QTest::newRow("Enter on the focused button") << "enter";
    }
    void systemInformationLeavesTheDialogOpen()
    {
        QFETCH(QString, how);
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        showDialog(dialog);
        auto* cmdSysInfo = child<QPushButton>(&dialog, "cmdSysInfo");
        if (how == QLatin1String("click")) {
            QTest::mouseClick(cmdSysInfo, Qt::LeftButton);
        } else if (how == QLatin1String("alt+s")) {
            QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
        } else {
            QTest::keyClick(&dialog, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), cmdSysInfo);
            // Return has to press the focused button, not the default OK, which would close the
            // dialog.
            QTest::keyClick(cmdSysInfo, Qt::Key_Return);
        }
        // The access key presses the button visibly, so its click comes a moment later.
        QTRY_COMPARE(m_dialogs.messages.size(), std::size_t(1));
        QCOMPARE(m_dialogs.messages[0].text, kUnavailable);
        // The message belongs to the dialog, not to the main window behind it.
        QCOMPARE(m_dialogs.messages[0].parent.data(), &dialog);
        QVERIFY(dialog.isVisible());
        QVERIFY(isLoadedForm(&dialog));

        // Started once the registry names the tool, and still open.
        m_hive.setText(platform::kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                       platform::kRegSz, "C:\\Tools\\msinfo32.exe");
        QTest::mouseClick(cmdSysInfo, Qt::LeftButton);
        QCOMPARE(m_starter.started, QStringList{QStringLiteral("C:\\Tools\\msinfo32.exe")});
        // Still the one message from the first press: a start that succeeds reports nothing.
        QCOMPARE(m_dialogs.messages.size(), std::size_t(1));
        QVERIFY(dialog.isVisible());
    }

    void centredOnTheOwnerAtEveryShowing()
    {
        ui::frmAbout dialog(m_fakes.services(), m_owner);
        showDialog(dialog);
        // QRect::center() rounds to whole pixels, so each axis may be one off, 2 in all. For
        // example, a width of 640 from x 120 ends at 759, and its centre 439.5 becomes 439.
        QVERIFY((dialog.frameGeometry().center() - m_owner->frameGeometry().center())
                    .manhattanLength() <= 2);
        dialog.close();

        // Both windows move while the dialog is closed, so neither its old place nor the owner's
        // old centre passes.
        dialog.move(0, 0);
        m_owner->move(200, 150);
        showDialog(dialog);
        QVERIFY((dialog.frameGeometry().center() - m_owner->frameGeometry().center())
                    .manhattanLength() <= 2);
    }

    void showAboutIsModalOverItsOwnerAndReturnsWhenClosed()
    {
        QString title;
        QWidget* parent = nullptr;
        bool wasLoaded = false;
        // showAbout returns only when the dialog closes, so the timer is queued first and fires
        // inside the modal loop. It copies out what it sees, as the dialog cannot be reached
        // afterwards, and Escape ends the loop.
        QTimer::singleShot(0, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            QCOMPARE(modal->objectName(), QStringLiteral("frmAbout"));
            parent = modal->parentWidget();
            title = child<QLabel>(modal, "lblTitle")->text();
            wasLoaded = isLoadedForm(modal);
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        const qsizetype before = test::openWindows().size();
        ui::showAbout(m_fakes.services(), m_owner);
        QCOMPARE(parent, m_owner);
        QCOMPARE(title, QStringLiteral("ウタハコ"));
        QVERIFY(wasLoaded);
        // Back at the count from before the call: the form does not stay loaded.
        QCOMPARE(test::openWindows().size(), before);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The one test that goes through a real message box.
    void realMessageBoxShowsTheMessage()
    {
        ui::frmAbout dialog(m_fakes.withRealDialogs(), m_owner);
        showDialog(dialog);
        QString text;
        QString title;
        // Starts as something other than the expected NoIcon, so the check below fails if the
        // timer never reached the box.
        QMessageBox::Icon icon = QMessageBox::Warning;
        // Queued before the click, which does not return until the box is closed; Return presses
        // the box's default button.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(child<QPushButton>(&dialog, "cmdSysInfo"), Qt::LeftButton);
        QCOMPARE(text, kUnavailable);
        QCOMPARE(title, QStringLiteral("ウタハコ"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(dialog.isVisible());
    }
};

// The caller must already have made the QApplication: the tests create widgets, and qExec makes no
// application itself.
int utahako::test::runFrmAboutTests(int argc, char** argv)
{
    FrmAboutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "frm_about_test.moc"
