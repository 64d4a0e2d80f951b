// The windows in the language the program starts in: run once in Japanese and once with
// UTAHAKO_LANGUAGE set to each translation's language, each time through the same start-up as
// the program, which installs the real .qm files. Translated, no text the user sees is left in
// Japanese; in every language no caption is wider or taller than its control.

#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTest>
#include <QTranslator>

#include "fake_services.h"
#include "platform/user_language.h"
#include "text/message.h"
#include "ui/about/frm_about.h"
#include "ui/main/frm_main.h"
#include "ui/main/startup.h"
#include "ui/vertical/vertical_view.h"

using utahako::ui::frmAbout;
using utahako::ui::frmMain;

namespace {

// Kana, the CJK ideographs and punctuation, and the full- and half-width forms.
bool hasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) ||
            (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

// Every text of a window and its menus that a user reads or a screen reader says, with where
// it stands.
QStringList visibleTexts(const QWidget& window)
{
    QStringList texts{QStringLiteral("title|") + window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName() + u'|';
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << name + label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << name + button->text();
        } else if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            texts << name + menu->title();
        } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) {
            texts << name + box->toPlainText();
        }
        texts << name + widget->toolTip() << name + widget->accessibleName();
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        const QString name = action->objectName() + u'|';
        texts << name + action->text() << name + action->toolTip();
    }
    return texts;
}

// The controls the tables made whose caption does not fit them, by font metrics.
QStringList cutCaptions(const QWidget& parent)
{
    QStringList cut;
    for (const QWidget* widget : parent.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QRect room = label->contentsRect();
            // A wrapped label is cut when a line of it is lost, not by a pixel of leading.
            const int line = label->fontMetrics().lineSpacing();
            const bool fits =
                label->wordWrap()
                    ? label->heightForWidth(room.width()) <=
                          std::max(room.height(), line) + line / 2
                    : label->fontMetrics().horizontalAdvance(label->text()) <= room.width();
            if (!fits) {
                cut << label->objectName() + u'|' + label->text();
            }
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            if (button->sizeHint().width() > button->width()) {
                cut << button->objectName() + u'|' + button->text();
            }
        }
    }
    return cut;
}

// The place of every control the table made, by name: the named children of its client area.
QHash<QString, QRect> geometries(const QWidget& window)
{
    const auto* client = window.findChild<QWidget*>(QStringLiteral("client"));
    QHash<QString, QRect> places;
    for (const QWidget* widget :
         (client ? client : &window)
             ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!widget->objectName().isEmpty()) {
            places.insert(widget->objectName(), widget->geometry());
        }
    }
    return places;
}

// Controls that grew past their table's place into a neighbour's, or out of their window: a
// caption grown to fit must not cover another control. Controls the table itself lets touch (a
// label's edge on its box's) may go on touching.
QStringList overlaps(const QWidget& window, const QHash<QString, QRect>& table)
{
    QStringList found;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QRect before = table.value(control->objectName());
        if (before.isNull() || before == control->geometry()) {
            continue;
        }
        const QRegion grown = QRegion(control->geometry()).subtracted(before);
        if (!control->parentWidget()->rect().contains(control->geometry())) {
            found << control->objectName() + QStringLiteral(" leaves its window");
        }
        for (const QWidget* other : control->parentWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (other == control) {
                continue;
            }
            // Where the table already lets the two touch above or below, a wider label may
            // touch on along the same rows; beside, to the left or right, a taller one along the
            // same columns. Growing into a neighbour beside it is covering it.
            const QRect touching = before.intersected(table.value(other->objectName()));
            const bool wider = control->width() > before.width();
            const bool aboveOrBelow =
                touching.top() > before.top() || touching.bottom() < before.bottom();
            const bool beside =
                touching.left() > before.left() || touching.right() < before.right();
            QRegion allowed;
            if (!touching.isEmpty() && wider && aboveOrBelow) {
                allowed = QRect(0, touching.top(), QWIDGETSIZE_MAX, touching.height());
            } else if (!touching.isEmpty() && !wider && beside) {
                allowed = QRect(touching.left(), 0, touching.width(), QWIDGETSIZE_MAX);
            }
            if (!grown.intersected(other->geometry()).subtracted(allowed).isEmpty()) {
                found << control->objectName() + QStringLiteral(" covers ") + other->objectName();
            }
        }
    }
    return found;
}

// Runs f with the program's and Qt's translations taken away, in the table's own Japanese.
template <typename F> void inJapanese(F f)
{
    const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
    }
    f();
    for (QTranslator* translator : translators) {
        QCoreApplication::installTranslator(translator);
    }
}

QStringList japaneseIn(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts) {
        if (hasJapanese(text.section(u'|', 1))) {
            found << text;
        }
    }
    return found;
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fakes.reset(); }

    void startsInTheUsersLanguage();
    void mainWindowTexts();
    void aboutTexts();
    void captionsFitTheirControls();
    void everyMessageHasItsText();

private:
    bool translated() const { return utahako::platform::userLanguage() != "ja"; }

    utahako::test::FakeServices m_fakes;
};

void LanguageTest::startsInTheUsersLanguage()
{
    const QString file = QCoreApplication::translate("utahako::ui::frmMain", "ﾌｧｲﾙ(&F)");
    // Qt's own buttons speak the window's language too.
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    if (translated()) {
        QVERIFY(!hasJapanese(file));
        if (utahako::platform::userLanguage() == "en") {
            QCOMPARE(file, QStringLiteral("&File"));
            QCOMPARE(cancel, QStringLiteral("Cancel"));
        }
    } else {
        QCOMPARE(file, QStringLiteral("ﾌｧｲﾙ(&F)"));
        QCOMPARE(cancel, QStringLiteral("キャンセル"));
    }
}

void LanguageTest::mainWindowTexts()
{
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The Poem menu's form entries get their tooltips the first time it opens.
    auto* poem = form.findChild<QMenu*>(QStringLiteral("mnuPoem"));
    QMetaObject::invokeMethod(poem, "aboutToShow");

    // And the vertical view, a window of its own with its menu.
    form.findChild<QAction*>(QStringLiteral("mnuPoemVertical"))->trigger();
    auto* vertical = form.findChild<utahako::ui::frmVertical*>();
    QVERIFY(vertical);

    const QStringList japanese = japaneseIn(visibleTexts(form) + visibleTexts(*vertical));
    if (translated()) {
        QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(u'\n')));
    } else {
        QVERIFY(japanese.contains(QStringLiteral("Command1|詩を生成する")));
    }
}

void LanguageTest::aboutTexts()
{
    frmAbout dialog(m_fakes.services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QStringList japanese = japaneseIn(visibleTexts(dialog));
    if (translated()) {
        QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(u'\n')));
    } else {
        QVERIFY(!japanese.isEmpty());
    }
}

void LanguageTest::captionsFitTheirControls()
{
    QHash<QString, QRect> mainTable;
    QHash<QString, QRect> aboutTable;
    inJapanese([&] {
        frmMain form(m_fakes.services());
        mainTable = geometries(form);
        frmAbout dialog(m_fakes.services());
        aboutTable = geometries(dialog);
    });

    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    frmAbout dialog(m_fakes.services());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (const QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&dialog)}) {
        const QStringList cut = cutCaptions(*window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
    const QStringList covered = overlaps(form, mainTable) + overlaps(dialog, aboutTable);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(u'\n')));
    if (!translated()) {
        // Japanese is the table's own: every control stands exactly where the table puts it.
        QCOMPARE(geometries(form), mainTable);
    }
}

void LanguageTest::everyMessageHasItsText()
{
    QStringList untranslated;
    for (int id = static_cast<int>(utahako::MessageId::Verbatim) + 1;
         id <= static_cast<int>(utahako::kLastMessageId); ++id) {
        const char* pattern = utahako::messageTemplate(static_cast<utahako::MessageId>(id));
        const QString text = QCoreApplication::translate(utahako::kMessageContext, pattern);
        if (translated() ? hasJapanese(text) : text != QString::fromUtf8(pattern)) {
            untranslated << QString::number(id) + u'|' + text;
        }
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'\n')));
}

int main(int argc, char** argv)
{
    utahako::ui::nameApplication();
    QApplication application(argc, argv);
    utahako::ui::prepareApplication();
    LanguageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "language_test.moc"
