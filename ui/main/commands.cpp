#include <filesystem>
#include <new>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>
#include <QWidget>

#include "platform/help.h"
#include "text/encoder.h"
#include "text/field_reader.h"
#include "text/file_read.h"
#include "text/file_write.h"
#include "text/text.h"
#include "ui/about/frm_about.h"
#include "ui/common/desktop.h"
#include "ui/common/dialogs.h"
#include "ui/common/form_table.h"
#include "ui/common/library_messages.h"
#include "ui/main/frm_main.h"
#include "ui/main/help_contents.h"
#include "ui/main/line_end.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

QString textFileFilter()
{
    return frmMain::tr("テキストファイル (*.txt)|*.txt");
}

// The encoding a file was read in, from its bytes; a file that cannot be read again is new text.
Encoding encodingOfFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return Encoding::Utf8;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxTextFileBytes));
    return detectEncoding(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Why a file could not be written, without the phrase-file wording of the writer's own message.
QString writeFailure(const WriteError& error)
{
    const Message& message = error.message();
    if (message.id == MessageId::PhraseFileCannotWrite && !message.parts.empty()) {
        return messageString(message.parts.front());
    }
    return messageString(message);
}

} // namespace

void frmMain::mnuFileNew_Click()
{
    // One step of the box's own undo: Edit > Undo and Ctrl+Z bring the poem back.
    QTextCursor cursor(m_txtPoem->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    m_txtPoem->setFocus();
    m_fileName.clear();
    m_fileEncoding.reset();
}

void frmMain::mnuFileOpen_Click()
{
    try {
        openTextFile();
    } catch (const TextFileError& error) {
        m_services.dialogs.message(this, messageString(error.message()), app::title(),
                                   MessageIcon::None);
    }
}

void frmMain::openTextFile()
{
    const QString name = m_services.dialogs.openFileName(this, tr("開く"), textFileFilter());
    if (name.isEmpty()) {
        return;
    }
    const std::filesystem::path path(name.toStdU16String());
    const std::string text = readFieldsFromFile(path);
    try {
        setPoemText(QString::fromStdString(text));
    } catch (const std::bad_alloc&) {
        throw TextFileError({MessageId::TextFileTooLargeForBox, {shownPath(path)}});
    }
    m_fileName = name;
    m_fileEncoding = encodingOfFile(name);
}

void frmMain::mnuFileSave_Click()
{
    if (m_fileName.isEmpty()) {
        saveAs();
    } else {
        saveTo(m_fileName);
    }
}

void frmMain::mnuFileSaveAs_Click()
{
    saveAs();
}

void frmMain::saveAs()
{
    const QString name =
        m_services.dialogs.saveFileName(this, tr("名前を付けて保存"), textFileFilter(), m_fileName);
    if (!name.isEmpty()) {
        saveTo(name);
    }
}

void frmMain::saveTo(const QString& fileName)
{
    QString text = m_txtPoem->toPlainText();
    text.replace(QLatin1Char('\n'), systemLineEnd());
    const std::string utf8 = text.toStdString();

    Encoding encoding = m_fileEncoding.value_or(Encoding::Utf8);
    std::string bytes;
    bool fellBackToUtf8 = false;
    if (encoding == Encoding::Cp932) {
        DroppedCharacters dropped;
        bytes = createCp932Encoder()->encode(utf8, dropped);
        // Nothing the user wrote is left out: text the code page cannot hold goes out in UTF-8.
        if (dropped.count > 0) {
            encoding = Encoding::Utf8;
            fellBackToUtf8 = true;
        }
    }
    if (encoding != Encoding::Cp932) {
        bytes = encoding == Encoding::Utf8Bom ? "\xEF\xBB\xBF" + utf8 : utf8;
    }

    try {
        writeFileReplacing(std::filesystem::path(fileName.toStdU16String()), bytes);
    } catch (const WriteError& error) {
        m_services.dialogs.message(
            this,
            tr("「%1」に保存できませんでした。%2")
                .arg(QDir::toNativeSeparators(fileName), writeFailure(error)),
            app::title(), MessageIcon::None);
        return;
    }
    m_fileName = fileName;
    m_fileEncoding = encoding;
    if (fellBackToUtf8) {
        m_services.dialogs.message(this,
                                   tr("Shift_JIS で書けない文字があるので、「%1」は UTF-8 "
                                      "で保存しました。")
                                       .arg(QDir::toNativeSeparators(fileName)),
                                   app::title(), MessageIcon::None);
    }
}

void frmMain::mnuFileSend_Click()
{
    // A mailto: body has CR LF line ends, every other character percent-encoded as UTF-8.
    QString body = m_txtPoem->toPlainText();
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QUrl url = QUrl::fromEncoded("mailto:?body=" + QUrl::toPercentEncoding(body));
    if (!m_services.desktop.openUrl(url)) {
        m_services.dialogs.message(
            this,
            tr("メールを送るプログラムが見つかりません。"
               "既定のメール プログラムを設定してから、もう一度試してください。"),
            app::title(), MessageIcon::None);
    }
}

void frmMain::mnuFileExit_Click()
{
    // The same unload as the close box, placement saved and all.
    close();
}

QWidget* frmMain::focusedBox() const
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this ||
        !(qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QLineEdit*>(focused))) {
        return nullptr;
    }
    return focused;
}

namespace {

// The same edit on whichever kind of box has the focus.
template <typename OnText, typename OnLine> void editBox(QWidget* box, OnText onText, OnLine onLine)
{
    if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        onText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        onLine(line);
    }
}

} // namespace

void frmMain::mnuEditUndo_Click()
{
    editBox(
        focusedBox(), [](QPlainTextEdit* box) { box->undo(); },
        [](QLineEdit* box) { box->undo(); });
}

void frmMain::mnuEditCut_Click()
{
    editBox(
        focusedBox(), [](QPlainTextEdit* box) { box->cut(); }, [](QLineEdit* box) { box->cut(); });
}

void frmMain::mnuEditCopy_Click()
{
    editBox(
        focusedBox(), [](QPlainTextEdit* box) { box->copy(); },
        [](QLineEdit* box) { box->copy(); });
}

void frmMain::mnuEditPaste_Click()
{
    editBox(
        focusedBox(), [](QPlainTextEdit* box) { box->paste(); },
        [](QLineEdit* box) { box->paste(); });
}

void frmMain::mnuFont_Click()
{
    const QFont current = m_txtPoem->font();
    // The dialog starts from the box's font name and size and nothing else of it.
    QFont preset(current.family());
    preset.setPointSizeF(current.pointSizeF() > 0 ? current.pointSizeF()
                                                  : QFontInfo(current).pointSizeF());
    QFont chosen;
    if (!m_services.dialogs.chooseFont(this, tr("フォント"), preset, &chosen) ||
        chosen.family().isEmpty()) {
        return;
    }
    // Name first, then size; bold, italic and the rest of the choice are not taken over.
    QFont font = m_txtPoem->font();
    font.setFamily(chosen.family());
    m_txtPoem->setFont(font);
    const float size = static_cast<float>(chosen.pointSizeF() > 0 ? chosen.pointSizeF()
                                                                  : QFontInfo(chosen).pointSizeF());
    font.setPointSizeF(size);
    m_txtPoem->setFont(font);
}

void frmMain::mnuHelpContents_Click()
{
    const auto page = platform::installedHelpPage();
    showHelpContents(m_services, this,
                     page ? QString::fromStdU16String(page->u16string()) : QString());
}

void frmMain::mnuHelpAbout_Click()
{
    showAbout(m_services, this);
}

void frmMain::tbToolBar_ButtonClick(QAction* button)
{
    // Nothing that goes wrong while a button's command runs reaches the user: the command ends
    // where it failed and the window goes on.
    const auto handler = toolButtonHandler(rows(), button->property("key").toString());
    if (!handler) {
        return;
    }
    try {
        (this->*handler)();
    } catch (...) {
    }
}

} // namespace utahako::ui
