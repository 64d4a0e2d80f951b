// The windows as the window system shows them: Qt's own texts in Japanese, the placement over
// restarts, About centred on its owner and every caption whole at the system's font. The same
// program runs on the offscreen platform and, from the scripts, on a real display with window
// frames (UTAHAKO_FRAMED_WINDOWS=1), natively under a window manager and under Wine.

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "fake_services.h"
#include "ui/about/frm_about.h"
#include "ui/common/window_placement.h"
#include "ui/main/frm_main.h"
#include "ui/main/placement.h"
#include "ui/main/startup.h"
#include "ui/resources/app_info.h"

using utahako::ui::frmAbout;
using utahako::ui::frmMain;
using utahako::ui::MainPlacement;

namespace {

bool framedWindows()
{
    return qEnvironmentVariableIntValue("UTAHAKO_FRAMED_WINDOWS") == 1;
}

// A text in Japanese: kana or kanji in it, and no Latin word beside an access key's "(&X)".
bool isJapanese(QString text)
{
    // A menu entry's shortcut follows a tab, in the keys' own names.
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    return text.contains(japanese) && !text.contains(latinWord);
}

QStringList englishTexts(const QStringList& texts)
{
    QStringList english;
    for (const QString& text : texts) {
        // OK is what Japanese Windows itself writes on its buttons.
        if (!text.isEmpty() && text != QStringLiteral("OK") && !isJapanese(text)) {
            english << text;
        }
    }
    return english;
}

QStringList actionTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

// The captions a user reads in a dialog: its labels, buttons and group titles.
QStringList dialogTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // The font dialog's sample shows the chosen font's own writing, not a caption.
        if (label->isVisibleTo(&dialog) && !label->text().isEmpty() &&
            label->frameShape() == QFrame::NoFrame) {
            texts << label->text();
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&dialog) && !button->text().isEmpty()) {
            texts << button->text();
        }
    }
    return texts;
}

// How many of the system's pixels make one of Qt's: the scale where the system keeps the outer
// rectangle itself (Windows at 125 %, 150 %, ...), else one.
qreal systemRatio(const QWidget* window)
{
    return utahako::ui::systemKeepsOuterRect() ? window->devicePixelRatioF() : qreal(1);
}

// A rectangle of Qt's pixels in the system's, where the window's place is exact.
QRect inSystemPixels(const QRectF& rect, qreal ratio)
{
    return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                 qRound(rect.height() * ratio));
}

// A window's outer rectangle in the system's pixels.
QRect outerInSystemPixels(const QWidget* window)
{
    return inSystemPixels(utahako::ui::exactOuterFrame(window), systemRatio(window));
}

// Waits until the window system has put a frame round window, where it draws frames.
bool waitForFrame(QWidget* window)
{
    // A window off every screen is never exposed.
    const bool onScreen = window->screen()->geometry().intersects(utahako::ui::outerFrame(window));
    if (onScreen ? !QTest::qWaitForWindowExposed(window)
                 : !QTest::qWaitFor([window] { return window->isVisible(); })) {
        return false;
    }
    if (!framedWindows()) {
        return true;
    }
    if (!QTest::qWaitFor([window] { return !utahako::ui::frameMargins(window).isNull(); }, 5000)) {
        return false;
    }
    // The frame arrives in steps on some systems; let its last move land.
    QTest::qWait(200);
    return true;
}

// Whether the text's ink lies wholly inside room when drawn on one line, centred upright in it
// unless alignment says otherwise; the line itself may be taller than the room.
bool inkFits(const QFontMetrics& metrics, const QString& text, const QRect& room,
             Qt::Alignment alignment = Qt::AlignVCenter)
{
    const QRect ink = metrics.tightBoundingRect(text);
    const int lineTop = alignment & Qt::AlignTop ? room.top()
                        : alignment & Qt::AlignBottom
                            ? room.bottom() + 1 - metrics.height()
                            : room.top() + (room.height() - metrics.height()) / 2;
    const int baseline = lineTop + metrics.ascent();
    return std::max(metrics.horizontalAdvance(text), ink.right() + 1) <= room.width() &&
           baseline + ink.top() >= room.top() && baseline + ink.bottom() <= room.bottom();
}

enum class CloseState
{
    Normal,
    Maximized,
    Minimized,
};

} // namespace

Q_DECLARE_METATYPE(CloseState)

class WindowSystemTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void qtTextsAreJapanese();
    void placementStaysOverRestarts_data();
    void placementStaysOverRestarts();
    void offScreenComesBackIntoView_data();
    void offScreenComesBackIntoView();
    void aboutCentredOnItsOwner_data();
    void aboutCentredOnItsOwner();
    void aboutKeptInsideTheScreen();
    void everyCaptionIsWhole();

private:
    std::unique_ptr<frmMain> openMain();
    void store(const QString& key, const QString& text);
    QString stored(const QString& key) const;

    utahako::test::FakeServices m_fakes;
};

void WindowSystemTest::initTestCase()
{
    QVERIFY(m_fakes.settingsFolder.isValid());
    utahako::ui::prepareApplication();
    // Where the scripts set up a Japanese system, its interface font is the one the windows use.
    const int systemPoints = qEnvironmentVariableIntValue("UTAHAKO_SYSTEM_POINT_SIZE");
    if (systemPoints > 0) {
        QCOMPARE(QApplication::font().pointSize(), systemPoints);
    }
    qInfo("interface font: %s %g pt, %d px high", qPrintable(QApplication::font().family()),
          QApplication::font().pointSizeF(), QFontMetrics(QApplication::font()).height());
}

void WindowSystemTest::init()
{
    m_fakes.reset();
}

std::unique_ptr<frmMain> WindowSystemTest::openMain()
{
    auto form = std::make_unique<frmMain>(m_fakes.services());
    form->show();
    if (!waitForFrame(form.get())) {
        return nullptr;
    }
    return form;
}

void WindowSystemTest::store(const QString& key, const QString& text)
{
    QVERIFY(m_fakes.settings.save(utahako::app::kName, MainPlacement::kSection, key, text));
}

QString WindowSystemTest::stored(const QString& key) const
{
    return m_fakes.settings.read(utahako::app::kName, MainPlacement::kSection, key, QString());
}

void WindowSystemTest::qtTextsAreJapanese()
{
    auto form = openMain();
    QVERIFY(form);

    // The README sends users to the poem box's context menu to copy a poem.
    auto* txtPoem = form->findChild<QPlainTextEdit*>(QStringLiteral("txtPoem"));
    QVERIFY(txtPoem);
    std::unique_ptr<QMenu> poemMenu(txtPoem->createStandardContextMenu());
    QVERIFY(poemMenu->actions().size() >= 7);
    QVERIFY2(englishTexts(actionTexts(*poemMenu)).isEmpty(),
             qPrintable(actionTexts(*poemMenu).join(QStringLiteral(" | "))));

    auto* minWord = form->findChild<QLineEdit*>(QStringLiteral("MinWord"));
    QVERIFY(minWord);
    std::unique_ptr<QMenu> boxMenu(minWord->createStandardContextMenu());
    QVERIFY2(englishTexts(actionTexts(*boxMenu)).isEmpty(),
             qPrintable(actionTexts(*boxMenu).join(QStringLiteral(" | "))));

    // Qt's own font dialog, as Format > Font shows it.
    QFontDialog fonts(QApplication::font());
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    fonts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fonts));
    const QStringList fontTexts = dialogTexts(fonts);
    QVERIFY(fontTexts.size() >= 6);
    QVERIFY2(englishTexts(fontTexts).isEmpty(), qPrintable(fontTexts.join(QStringLiteral(" | "))));
    fonts.reject();

    QFileDialog files(form.get(), QStringLiteral("開く"), QString(),
                      QStringLiteral("テキストファイル (*.txt)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    const QStringList fileTexts = dialogTexts(files);
    QVERIFY(fileTexts.size() >= 4);
    QVERIFY2(englishTexts(fileTexts).isEmpty(), qPrintable(fileTexts.join(QStringLiteral(" | "))));
    files.reject();

    QMessageBox box(QMessageBox::NoIcon, utahako::app::title(), QStringLiteral("確認"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    QStringList buttons;
    for (const QAbstractButton* button : box.buttons()) {
        buttons << button->text();
    }
    QVERIFY2(englishTexts(buttons).isEmpty(), qPrintable(buttons.join(QStringLiteral(" | "))));
}

void WindowSystemTest::placementStaysOverRestarts_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<CloseState>("firstClose");

    QTest::newRow("nothing stored") << QString() << QString() << CloseState::Normal;
    QTest::newRow("zero") << "0"
                          << "0" << CloseState::Normal;
    QTest::newRow("left of the screen, above it") << "-60"
                                                  << "-60" << CloseState::Normal;
    QTest::newRow("1500, -60") << "1500"
                               << "-60" << CloseState::Normal;
    QTest::newRow("60, 60") << "60"
                            << "60" << CloseState::Normal;
    QTest::newRow("a fraction of a pixel") << "1012.5"
                                           << "607.4" << CloseState::Normal;
    QTest::newRow("after a maximized close") << "900"
                                             << "600" << CloseState::Maximized;
    QTest::newRow("after a minimized close") << "900"
                                             << "600" << CloseState::Minimized;
}

void WindowSystemTest::placementStaysOverRestarts()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(CloseState, firstClose);

    if (!left.isNull()) {
        store(MainPlacement::kLeftKey, left);
        store(MainPlacement::kTopKey, top);
        store(MainPlacement::kWidthKey, QStringLiteral("7000"));
        store(MainPlacement::kHeightKey, QStringLiteral("5000"));
    }

    QStringList settled;
    for (int start = 0; start < 4; ++start) {
        const QString wantedLeft = stored(MainPlacement::kLeftKey);
        const QString wantedTop = stored(MainPlacement::kTopKey);
        auto form = openMain();
        QVERIFY(form);
        // The outer edges stand where the store says, to the system's pixel (at 150 % on Windows
        // two thirds of Qt's).
        const QPointF wanted(MainPlacement::fromText(wantedLeft).value_or(1000.0f) / 15.0,
                             MainPlacement::fromText(wantedTop).value_or(1000.0f) / 15.0);
        const qreal ratio =
            utahako::ui::systemKeepsOuterRect() ? form->devicePixelRatioF() : qreal(1);
        const QPointF at = utahako::ui::exactOuterFrame(form.get()).topLeft();
        QVERIFY2(qAbs(at.x() - wanted.x()) * ratio <= 0.5 + 1e-6 &&
                     qAbs(at.y() - wanted.y()) * ratio <= 0.5 + 1e-6,
                 qPrintable(QStringLiteral("at %1,%2, stored %3,%4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(wanted.x())
                                .arg(wanted.y())));

        QRectF frame = utahako::ui::exactOuterFrame(form.get());
        if (start == 0 && firstClose == CloseState::Maximized) {
            form->showMaximized();
            QTRY_VERIFY(form->isMaximized());
            // Maximized on a screen smaller than the window (offscreen at 200 %) it is narrower.
            QTRY_VERIFY(utahako::ui::outerFrame(form.get()).size() != frame.size());
            QTest::qWait(200);
            frame = utahako::ui::exactOuterFrame(form.get());
        } else if (start == 0 && firstClose == CloseState::Minimized) {
            form->showMinimized();
            QTRY_VERIFY(form->isMinimized());
        }
        QVERIFY(form->close());
        form.reset();

        const QStringList values = {stored(MainPlacement::kLeftKey), stored(MainPlacement::kTopKey),
                                    stored(MainPlacement::kWidthKey),
                                    stored(MainPlacement::kHeightKey)};
        if (start == 0 && firstClose == CloseState::Minimized) {
            QCOMPARE(values,
                     QStringList({left, top, QStringLiteral("7000"), QStringLiteral("5000")}));
            continue;
        }
        // What is stored is the outer rectangle in twips.
        const auto twips = [](qreal pixels) {
            return MainPlacement::toText(static_cast<float>(pixels * 15));
        };
        QCOMPARE(values, QStringList({twips(frame.x()), twips(frame.y()), twips(frame.width()),
                                      twips(frame.height())}));
        // A maximized close leaves its own size; from the next normal close on nothing moves.
        if (start == 0 && firstClose == CloseState::Maximized) {
            continue;
        }
        if (settled.isEmpty()) {
            settled = values;
        }
        QCOMPARE(values, settled);
    }
}

void WindowSystemTest::offScreenComesBackIntoView_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");

    QTest::newRow("far right, far above") << "300000"
                                          << "-300000";
    QTest::newRow("-2000, -1500 pixels") << "-30000"
                                         << "-22500";
    QTest::newRow("below every screen") << "900"
                                        << "3000000";
}

// A place where no screen would show the title bar (a monitor since removed): the window opens
// inside the work area instead, and from there stays put over restarts.
void WindowSystemTest::offScreenComesBackIntoView()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    store(MainPlacement::kLeftKey, left);
    store(MainPlacement::kTopKey, top);

    QPoint first;
    for (int start = 0; start < 2; ++start) {
        auto form = openMain();
        QVERIFY(form);
        QTest::qWait(100);
        const QRect outer = utahako::ui::outerFrame(form.get());
        bool inside = false;
        for (const QScreen* screen : QGuiApplication::screens()) {
            inside = inside || screen->availableGeometry().contains(outer.topLeft());
        }
        QVERIFY2(inside, qPrintable(QStringLiteral("at %1,%2").arg(outer.x()).arg(outer.y())));
        if (start == 0) {
            first = outer.topLeft();
        } else {
            QCOMPARE(outer.topLeft(), first);
        }
        QVERIFY(form->close());
    }
}

void WindowSystemTest::aboutCentredOnItsOwner_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");

    QTest::newRow("at the default place") << QString() << QString();
    QTest::newRow("elsewhere") << "3000"
                               << "2250";
    QTest::newRow("left of the screen, above it") << "-600"
                                                  << "-60";
}

void WindowSystemTest::aboutCentredOnItsOwner()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    if (!left.isNull()) {
        store(MainPlacement::kLeftKey, left);
        store(MainPlacement::kTopKey, top);
    }
    auto owner = openMain();
    QVERIFY(owner);

    frmAbout about(m_fakes.services(), owner.get());
    for (int showing = 0; showing < 2; ++showing) {
        about.show();
        QVERIFY(waitForFrame(&about));
        // In the system's pixels, where the dialog is centred to the pixel at every scale.
        const QRect outer = outerInSystemPixels(owner.get());
        QRect dialog = outerInSystemPixels(&about);
        // Centred to the pixel: twice the gap on the left is the width left over, give or take
        // the odd pixel; where that would leave the screen (a small one at 200 %), against its
        // edge.
        const QRect work =
            inSystemPixels(owner->screen()->availableGeometry(), systemRatio(owner.get()));
        const auto centred = [&](int at, int owner, int ownerSize, int size, int first, int last) {
            return qAbs(2 * (at - owner) - (ownerSize - size)) <= 1 ||
                   (at == first && 2 * (first - owner) > ownerSize - size + 1) ||
                   (at + size - 1 == last && 2 * (at - owner) < ownerSize - size - 1);
        };
        QTRY_VERIFY2((dialog = outerInSystemPixels(&about), true) &&
                         centred(dialog.x(), outer.x(), outer.width(), dialog.width(), work.left(),
                                 work.right()) &&
                         centred(dialog.y(), outer.y(), outer.height(), dialog.height(), work.top(),
                                 work.bottom()),
                     qPrintable(QStringLiteral("owner %1,%2 %3x%4, About %5,%6 %7x%8")
                                    .arg(outer.x())
                                    .arg(outer.y())
                                    .arg(outer.width())
                                    .arg(outer.height())
                                    .arg(dialog.x())
                                    .arg(dialog.y())
                                    .arg(dialog.width())
                                    .arg(dialog.height())));
        about.close();
        // Moved away, it is centred again at the next showing.
        about.move(about.x() + 150, about.y() + 100);
    }
}

// Centred on an owner near the screen's bottom right corner, About would stand partly off the
// screen: it is moved inside the work area instead.
void WindowSystemTest::aboutKeptInsideTheScreen()
{
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    auto owner = openMain();
    QVERIFY(owner);
    utahako::ui::moveOuter(owner.get(), work.bottomRight() - QPoint(200, 40));
    QTRY_COMPARE(utahako::ui::outerFrame(owner.get()).topLeft(),
                 work.bottomRight() - QPoint(200, 40));

    frmAbout about(m_fakes.services(), owner.get());
    about.show();
    QVERIFY(waitForFrame(&about));
    QRect dialog;
    const QRect systemWork = inSystemPixels(work, systemRatio(owner.get()));
    QTRY_VERIFY2(systemWork.contains(dialog = outerInSystemPixels(&about)),
                 qPrintable(QStringLiteral("About at %1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(dialog.x())
                                .arg(dialog.y())
                                .arg(dialog.width())
                                .arg(dialog.height())
                                .arg(systemWork.x())
                                .arg(systemWork.y())
                                .arg(systemWork.width())
                                .arg(systemWork.height())));
    // As near its owner's centre as the screen allows: against the right and the bottom edge.
    QCOMPARE(dialog.right(), systemWork.right());
    QCOMPARE(dialog.bottom(), systemWork.bottom());
}

void WindowSystemTest::everyCaptionIsWhole()
{
    auto form = openMain();
    QVERIFY(form);
    frmAbout about(m_fakes.services(), form.get());
    about.show();
    QVERIFY(waitForFrame(&about));

    QStringList cut;
    for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&about)}) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(label->font());
            const QRect room = label->contentsRect();
            // A wrapped label of several lines needs room for all of them.
            const bool oneLine = metrics.horizontalAdvance(label->text()) <= room.width();
            const bool fits =
                oneLine ? inkFits(metrics, label->text(), room, label->alignment())
                        : label->wordWrap() && label->heightForWidth(room.width()) <= room.height();
            if (!fits) {
                cut << label->objectName() + QLatin1Char(' ') + label->text();
            }
        }
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // Across, the style's room for the label; upright, all within the 2-pixel bevel, as
            // the label is drawn centred and not clipped to the style's room.
            const QRect contents =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect room(contents.left(), 2, contents.width(), button->height() - 4);
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            const QFontMetrics metrics(button->font());
            if (!inkFits(metrics, text, room)) {
                cut << QStringLiteral("%1 %2 (%3 px wide, room %4 x %5)")
                           .arg(button->objectName(), button->text())
                           .arg(metrics.horizontalAdvance(text))
                           .arg(room.width())
                           .arg(room.height());
            }
        }
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // Inside the frame, less the box's own margin of 2 pixels left and right.
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            const QRect room = box->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
            if (!inkFits(QFontMetrics(box->font()), box->text(), room)) {
                cut << box->objectName() + QLatin1Char(' ') + box->text();
            }
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

QTEST_MAIN(WindowSystemTest)
#include "window_system_test.moc"
