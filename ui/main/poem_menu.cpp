/*
 * Lets the user choose a verse form and the words a poem starts with, and opens the vertical view
 * of the poem. The choice lives in m_form, where no value means free verse; the check marks of
 * m_formGroup and the state of m_RowCount follow it. buildPoemMenu comes first, since
 * checkFormReader and mnuPoemForm_Click work on the group it creates. MeCab is loaded late, by
 * whichever comes first: the menu opening or a generator asking for a reading.
 */
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "builder/mecab_segmenter.h"
#include "builder/mora.h"
#include "builder/verse_form.h"
#include "generator/poem_request.h"
#include "ui/common/dialogs.h"
#include "ui/common/form_table.h"
#include "ui/common/library_messages.h"
#include "ui/main/frm_main.h"
#include "ui/resources/app_info.h"
#include "ui/vertical/vertical_view.h"

namespace utahako::ui {
namespace {

// One entry of the form menu. The name becomes the action's object name, by which
// mnuPoemForm_Click finds the row again. The span does not own its numbers, so the array behind it
// must outlive the table.
struct FormEntry
{
    const char* name;
    const char* caption;
    std::span<const std::size_t> mora; // empty: free verse, or asked for
};

// QT_TRANSLATE_NOOP only marks a caption for the catalogue; buildPoemMenu translates it with tr,
// so the context written here must stay that of frmMain.
const std::vector<FormEntry>& formEntries()
{
    static const std::vector<FormEntry> entries = {
        {"mnuPoemFormFree", QT_TRANSLATE_NOOP("utahako::ui::frmMain", "自由詩(&F)"), {}},
        {"mnuPoemFormHaiku", QT_TRANSLATE_NOOP("utahako::ui::frmMain", "俳句 (5-7-5)(&H)"),
         builder::kHaikuMora},
        {"mnuPoemFormTanka", QT_TRANSLATE_NOOP("utahako::ui::frmMain", "短歌 (5-7-5-7-7)(&T)"),
         builder::kTankaMora},
        {"mnuPoemFormOther", QT_TRANSLATE_NOOP("utahako::ui::frmMain", "その他(&O)..."), {}},
    };
    return entries;
}

QString formText(const std::vector<std::size_t>& mora)
{
    return QString::fromStdString(builder::formText(mora));
}

} // namespace

// Needs the menu mnuPoem to be in the menu bar already. The form menu goes in front of its first
// entry, or at the end if it has none.
void frmMain::buildPoemMenu()
{
    auto* poem = menuBar()->findChild<QMenu*>(QStringLiteral("mnuPoem"));
    auto* form = new QMenu(tr("形式(&F)"), poem);
    form->setObjectName(QStringLiteral("mnuPoemForm"));
    form->menuAction()->setObjectName(QStringLiteral("mnuPoemForm"));
    // Qt hides the tooltips of menu entries by default, and checkFormReader explains a disabled
    // entry in one.
    form->setToolTipsVisible(true);
    poem->insertMenu(poem->actions().value(0), form);
    m_formGroup = new QActionGroup(this);
    m_formGroup->setExclusive(true);
    for (const FormEntry& entry : formEntries()) {
        QAction* action = form_table::createMenuEntry(this, form, RowKind::MenuEntry, entry.name,
                                                      tr(entry.caption), nullptr, true, 0);
        action->setCheckable(true);
        m_formGroup->addAction(action);
    }
    // Free verse is the first row. Checking it from code does not emit triggered, so
    // mnuPoemForm_Click does not run here.
    m_formGroup->actions().constFirst()->setChecked(true);
    connect(m_formGroup, &QActionGroup::triggered, this, &frmMain::mnuPoemForm_Click);
    // MeCab is asked once the menu is first opened, not at every start.
    connect(poem, &QMenu::aboutToShow, this, &frmMain::checkFormReader);
}

void frmMain::checkFormReader()
{
    if (m_readerChecked) {
        return;
    }
    // Set before the attempt, so that a failure is not tried again, nor its reason worked out
    // anew, until the program restarts.
    m_readerChecked = true;
    QString problem;
    if (!builder::mecabBuiltIn()) {
        problem = tr("このウタハコは MeCab なしで作られたため、形式は使えません。"
                     "音の数は MeCab の読みで数えます。");
    } else {
        try {
            m_reader = builder::createMecabSegmenter();
            // The counter is built on the reader, so the reader has to exist first.
            m_counter = std::make_unique<builder::MoraCounter>(*m_reader);
        } catch (const builder::SegmenterUnavailable& error) {
            problem = tr("形式を使うには MeCab の辞書が要ります。") + QLatin1Char('\n') +
                      messageString(error.message());
        }
    }
    if (problem.isEmpty()) {
        return;
    }
    // Free verse needs no counting of sounds and stays usable without MeCab.
    for (QAction* action : m_formGroup->actions()) {
        if (action->objectName() != QLatin1String("mnuPoemFormFree")) {
            action->setEnabled(false);
            action->setToolTip(problem);
        }
    }
}

// The group has already moved the check mark to the entry when this runs, so an answer that is
// cancelled or rejected must move it back.
void frmMain::mnuPoemForm_Click(QAction* entry)
{
    std::optional<std::vector<std::size_t>> chosen;
    for (const FormEntry& form : formEntries()) {
        if (entry->objectName() == QLatin1String(form.name) && !form.mora.empty()) {
            chosen = std::vector<std::size_t>(form.mora.begin(), form.mora.end());
        }
    }
    if (entry->objectName() == QLatin1String("mnuPoemFormOther")) {
        const std::optional<QString> answer = m_services.dialogs.textInput(
            this, tr("その他の形式"), tr("1 行の音の数を - でつないで入力してください (例: 7-7)。"),
            m_form ? formText(*m_form) : QString());
        if (answer) {
            chosen = builder::parseVerseForm(answer->toStdString());
            if (!chosen) {
                m_services.dialogs.message(
                    this,
                    tr("形式「%1」は、5-7-5 のように 1 行の音の数 (1 から %2 まで) を - でつないで"
                       "入力してください。")
                        .arg(*answer)
                        .arg(builder::kMaxFormMora),
                    app::title(), MessageIcon::None);
            }
        }
        // Under this entry an empty choice means cancelled or not understood, never free verse.
        if (!chosen) {
            // The form chosen before stays.
            for (QAction* action : m_formGroup->actions()) {
                const bool before = action->objectName() == QLatin1String("mnuPoemFormFree")
                                        ? !m_form
                                        : action->property("mora").toString() ==
                                              (m_form ? formText(*m_form) : QString());
                if (before) {
                    action->setChecked(true);
                    // While no form is set, an entry without the property also compares equal to
                    // the empty text. The search must therefore stop at the free entry, which
                    // comes first.
                    break;
                }
            }
            return;
        }
    }
    m_form = std::move(chosen);
    // Just one entry carries the form's text, the one last chosen. After 5-7-5 is typed under the
    // last entry, that entry is found again and not the haiku one, though the numbers are the
    // same.
    for (QAction* action : m_formGroup->actions()) {
        action->setProperty("mora", QVariant());
    }
    entry->setProperty("mora", m_form ? formText(*m_form) : QString());
    // The line count is the form's while one is chosen.
    m_RowCount->setEnabled(!m_form);
    m_RowCount->setToolTip(
        m_form ? tr("形式 %1 の %2 行を生成します。").arg(formText(*m_form)).arg(m_form->size())
               : QString());
}

void frmMain::mnuPoemStart_Click()
{
    const std::optional<QString> answer = m_services.dialogs.textInput(
        this, tr("始まりの言葉"),
        tr("最初の行を始める言葉を入力してください (空にすると取り消します)。"), m_start);
    if (answer) {
        // A blank answer trims to nothing and so clears the start; cancelling keeps the old one.
        m_start = answer->trimmed();
    }
}

void frmMain::mnuPoemVertical_Click()
{
    // At most one view is opened at a time: a view that still exists is brought to the front
    // instead.
    if (auto* view = findChild<frmVertical*>(QString(), Qt::FindDirectChildrenOnly)) {
        view->show();
        view->raise();
        view->activateWindow();
        return;
    }
    auto* view = new frmVertical(
        m_txtPoem, m_services.dialogs, [this](const QString& text) { return phraseBreaks(text); },
        this);
    view->show();
}

// The request keeps the caller's pointer and a callback into this window, so both must outlive it.
PoemRequest frmMain::poemRequest(std::vector<std::size_t>* phraseEnds)
{
    PoemRequest request;
    request.start = m_start.toStdString();
    request.phraseEnds = phraseEnds;
    if (!m_start.isEmpty()) {
        // The nearest start phrases by sound, where MeCab reads.
        request.reading = [this](std::string_view text) -> std::optional<std::string> {
            // Loads MeCab if the menu has not done so yet; without a reader the callback gives no
            // reading.
            checkFormReader();
            if (!m_reader) {
                return std::nullopt;
            }
            return builder::readingOf(*m_reader, text);
        };
    }
    return request;
}

// The breaks are offsets into the generated poem and mean nothing once the text differs by a
// single character. The empty list is what layOutVertically takes as no known breaks.
std::vector<qsizetype> frmMain::phraseBreaks(const QString& text) const
{
    if (text != m_madePoem) {
        return {};
    }
    return m_madeBreaks;
}

} // namespace utahako::ui
