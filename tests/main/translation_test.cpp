// The window with a translation installed: its captions and the libraries' messages come out in
// the translation's language, while the toolbar's keys stay what the commands are found by.

#include <QAction>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include "fake_services.h"
#include "ui/main/frm_main.h"
#include "utahako/version.h"

using utahako::ui::frmMain;

namespace {

// An English translation of a few texts, kept by context and source as a .qm file keeps them.
// It remembers every text it was asked for.
class EnglishTranslator : public QTranslator
{
public:
    EnglishTranslator()
    {
        add("utahako::ui::frmMain", "ﾌｧｲﾙ(&F)", "&File");
        add("utahako::ui::frmMain", "詩を生成する", "Write a poem");
        add("utahako::ui::frmMain", "開く", "Open");
        add("utahako::ui::frmMain", "上書き保存", "Save");
        add("utahako::ui::frmMain", "%1 Ver. %2", "%1 version %2");
        add("utahako::ui::frmMain", "名前を付けて保存", "Save As");
        add("utahako::ui::frmMain", "「%1」に保存できませんでした。%2",
            "Could not save \"%1\". %2");
        add("utahako::app", "ウタハコ", "Utahako");
        // A box's starting value is a number, not a text: a translation must not reach it.
        add("utahako::ui::frmMain", "9", "nine");
        // The order of the arguments is the translation's own.
        add("utahako::Message", "フレーズファイル「%1」を読み込めません: %2",
            "%2 (phrase file \"%1\")");
        add("utahako::Message", "ファイルではなくフォルダーです。", "It is a folder.");
        add("utahako::Message", "テキストファイル「%1」を開けません: %2", "Cannot open \"%1\": %2");
        add("utahako::Message", "ファイルが見つかりません。", "No such file.");
    }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        const QString key = QString::fromUtf8(context) + u'|' + QString::fromUtf8(sourceText);
        asked.insert(key);
        return m_texts.value(key);
    }

    mutable QSet<QString> asked;

private:
    void add(const char* context, const char* source, const char* text)
    {
        m_texts.insert(QString::fromUtf8(context) + u'|' + QString::fromUtf8(source),
                       QString::fromUtf8(text));
    }

    QHash<QString, QString> m_texts;
};

QAction* toolButton(frmMain& form, int position)
{
    return form.findChild<QToolBar*>("tbToolBar")->actions().at(position - 1);
}

void clickToolButton(frmMain& form, int position)
{
    auto* toolBar = form.findChild<QToolBar*>("tbToolBar");
    QTest::mouseClick(toolBar->widgetForAction(toolButton(form, position)), Qt::LeftButton);
}

} // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionsAreTranslated();
    void toolbarKeysStayAndStillRunTheirCommands();
    void libraryMessagesAreTranslated_data();
    void libraryMessagesAreTranslated();
    void withoutTheTranslationTheTextsAreJapaneseAgain();

private:
    QTemporaryDir m_workDir;
    EnglishTranslator m_english;
    utahako::test::FakeServices m_fakes;
    utahako::test::RecordingDialogs& m_dialogs = m_fakes.dialogs;
};

void TranslationTest::initTestCase()
{
    QVERIFY(m_fakes.settingsFolder.isValid());
    QVERIFY(m_workDir.isValid());
    QVERIFY(QDir::setCurrent(m_workDir.path()));
}

void TranslationTest::init()
{
    m_fakes.reset();
    m_english.asked.clear();
    QVERIFY(QCoreApplication::installTranslator(&m_english));
}

void TranslationTest::cleanup()
{
    QCoreApplication::removeTranslator(&m_english);
    QFile::remove(QDir(m_workDir.path()).filePath("phrase_m"));
    QDir(m_workDir.path()).rmdir("phrase_m");
}

void TranslationTest::captionsAreTranslated()
{
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.findChild<QMenu*>("mnuFile")->title(), QStringLiteral("&File"));
    QCOMPARE(form.findChild<QPushButton*>("Command1")->text(), QStringLiteral("Write a poem"));
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Utahako version ") + QString::fromLatin1(utahako::version::kText));
    QCOMPARE(form.findChild<QLineEdit*>("RowCount")->text(), QStringLiteral("9"));
    // A text the translation leaves out stays in Japanese.
    QCOMPARE(form.findChild<QAction*>("mnuFileExit")->text(), QStringLiteral("終了(&X)"));
    // Asked in the window's own context, as lupdate files the table's texts.
    QVERIFY(m_english.asked.contains(QStringLiteral("utahako::ui::frmMain|ｺﾋﾟｰ(&C)")));
    QVERIFY(m_english.asked.contains(QStringLiteral("utahako::ui::frmMain|語彙の選択幅")));
}

void TranslationTest::toolbarKeysStayAndStillRunTheirCommands()
{
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QAction* open = toolButton(form, 2);
    QAction* save = toolButton(form, 3);
    QCOMPARE(open->toolTip(), QStringLiteral("Open"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save"));
    auto* toolBar = form.findChild<QToolBar*>("tbToolBar");
    QCOMPARE(toolBar->widgetForAction(save)->toolTip(), QStringLiteral("Save"));
    QCOMPARE(toolBar->widgetForAction(save)->accessibleName(), QStringLiteral("Save"));
    QCOMPARE(open->property("key").toString(), QStringLiteral("開く"));
    QCOMPARE(save->property("key").toString(), QStringLiteral("上書き保存"));
    // The first button's tooltip is not in the translation: the key is Japanese either way.
    QCOMPARE(toolButton(form, 1)->property("key").toString(), QStringLiteral("新規作成"));

    // Found by its key, Save still runs File > Save, which asks for a name in the translation's
    // words, and whose failure is translated as one template with the name put in.
    const QString folder = QDir(m_workDir.path()).filePath("no-such-folder");
    m_dialogs.saveAnswer = QDir(folder).filePath("poem.txt");
    clickToolButton(form, 3);
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QVERIFY(m_dialogs.saveRequests[0].startsWith(QStringLiteral("Save As|")));
    QCOMPARE(m_dialogs.texts().size(), 1);
    QVERIFY2(
        m_dialogs.texts()[0].startsWith(QStringLiteral("Could not save \"%1\". ")
                                            .arg(QDir::toNativeSeparators(m_dialogs.saveAnswer))),
        qPrintable(m_dialogs.texts()[0]));
    QCOMPARE(m_dialogs.titles(), QStringList{QStringLiteral("Utahako")});

    // And Open asks for a file, as File > Open does.
    m_dialogs.reset();
    clickToolButton(form, 2);
    QCOMPARE(m_dialogs.fileRequests.size(), 1);
    QVERIFY(m_dialogs.fileRequests[0].startsWith(QStringLiteral("Open|")));
}

void TranslationTest::libraryMessagesAreTranslated_data()
{
    QTest::addColumn<bool>("poem");
    QTest::addColumn<QString>("expected");

    const QString phrases = QDir(m_workDir.path()).filePath("phrase_m");
    const QString missing = QDir(m_workDir.path()).filePath("missing.txt");
    QTest::newRow("a phrase file that is a folder")
        << true
        << QStringLiteral("It is a folder. (phrase file \"%1\")")
               .arg(QDir::toNativeSeparators(phrases));
    QTest::newRow("a text file that is not there")
        << false
        << QStringLiteral("Cannot open \"%1\": No such file.")
               .arg(QDir::toNativeSeparators(missing));
}

void TranslationTest::libraryMessagesAreTranslated()
{
    QFETCH(bool, poem);
    QFETCH(QString, expected);

    QVERIFY(QDir(m_workDir.path()).mkdir("phrase_m"));
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (poem) {
        QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    } else {
        m_dialogs.fileAnswer = QDir(m_workDir.path()).filePath("missing.txt");
        form.findChild<QAction*>("mnuFileOpen")->trigger();
    }
    QCOMPARE(m_dialogs.texts(), QStringList{expected});
}

void TranslationTest::withoutTheTranslationTheTextsAreJapaneseAgain()
{
    QCoreApplication::removeTranslator(&m_english);
    // Qt itself asks a new translator for the layout direction.
    m_english.asked.clear();
    QVERIFY(QDir(m_workDir.path()).mkdir("phrase_m"));
    frmMain form(m_fakes.services());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.findChild<QMenu*>("mnuFile")->title(), QStringLiteral("ﾌｧｲﾙ(&F)"));
    QCOMPARE(toolButton(form, 3)->toolTip(), QStringLiteral("上書き保存"));
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(m_dialogs.texts().size(), 1);
    QVERIFY2(m_dialogs.texts()[0].startsWith(QStringLiteral("フレーズファイル「")),
             qPrintable(m_dialogs.texts()[0]));
    QVERIFY(m_dialogs.texts()[0].endsWith(
        QStringLiteral("」を読み込めません: ファイルではなくフォルダーです。")));
    QVERIFY(m_english.asked.isEmpty());
}

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
