#include <filesystem>
#include <new>

#include <QAction>
#include <QFont>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QWidget>

#include "text/field_reader.h"
#include "text/file_read.h"
#include "ui/about/frm_about.h"
#include "ui/common/dialogs.h"
#include "ui/common/form_table.h"
#include "ui/common/library_messages.h"
#include "ui/main/frm_main.h"
#include "ui/main/help_contents.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

// The message of a placeholder command, named after its handler.
QString placeholderText(const char* handler)
{
    return frmMain::tr(" '%1' のｺｰﾄﾞを追加します。").arg(QLatin1String(handler));
}

} // namespace

void frmMain::showPlaceholder(const QString& text)
{
    m_services.dialogs.message(this, text, app::title(), MessageIcon::None);
}

void frmMain::mnuFileNew_Click()
{
    showPlaceholder(placeholderText("mnuFileNew_Click"));
}

void frmMain::newButton_Click()
{
    showPlaceholder(tr(" '新規作成' ﾎﾞﾀﾝのｺｰﾄﾞを追加します。"));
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
    const QString name =
        m_services.dialogs.openFileName(this, tr("開く"), tr("テキストファイル (*.txt)|*.txt"));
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
}

void frmMain::mnuFileSave_Click()
{
    showPlaceholder(placeholderText("mnuFileSave_Click"));
}

void frmMain::mnuFileSaveAs_Click()
{
    showPlaceholder(placeholderText("mnuFileSaveAs_Click"));
}

void frmMain::mnuFileSend_Click()
{
    showPlaceholder(placeholderText("mnuFileSend_Click"));
}

void frmMain::mnuFileExit_Click()
{
    // The same unload as the close box, placement saved and all.
    close();
}

void frmMain::mnuEditUndo_Click()
{
    showPlaceholder(placeholderText("mnuEditUndo_Click"));
}

void frmMain::mnuEditCut_Click()
{
    showPlaceholder(placeholderText("mnuEditCut_Click"));
}

void frmMain::mnuEditCopy_Click()
{
    showPlaceholder(placeholderText("mnuEditCopy_Click"));
}

void frmMain::mnuEditPaste_Click()
{
    showPlaceholder(placeholderText("mnuEditPaste_Click"));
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
    showHelpContents(m_services, this, app::kHelpFile);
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
