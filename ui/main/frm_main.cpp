#include "ui/main/frm_main.h"

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>

#include "builder/mora.h"
#include "builder/segmenter.h"
#include "generator/errors.h"
#include "generator/phrase_file_cache.h"
#include "generator/phrase_table.h"
#include "generator/poem.h"
#include "generator/poem_request.h"
#include "generator/random_source.h"
#include "platform/installed_files.h"
#include "ui/common/dialogs.h"
#include "ui/common/library_messages.h"
#include "ui/common/window_placement.h"
#include "ui/main/placement.h"
#include "ui/resources/app_icon.h"
#include "ui/resources/app_info.h"

namespace utahako::ui {
namespace {

QString caption()
{
    return frmMain::tr("%1 Ver. %2").arg(app::title(), app::kVersion);
}

constexpr std::size_t kLayoutBytesPerChar = 64;

// Byte offsets in a poem with CR LF line ends as offsets in the text the box shows: one UTF-16
// unit for each character, two for one beyond the BMP, and none for the CR of a CR LF.
std::vector<qsizetype> boxOffsets(const std::string& poem, const std::vector<std::size_t>& ends)
{
    std::vector<qsizetype> offsets;
    offsets.reserve(ends.size());
    std::size_t done = 0;
    qsizetype position = 0;
    for (const std::size_t end : ends) {
        if (end < done || end > poem.size()) {
            continue;
        }
        for (; done < end; ++done) {
            const auto byte = static_cast<unsigned char>(poem[done]);
            if ((byte & 0xC0) != 0x80) {
                position += byte >= 0xF0 ? 2 : 1;
            }
            if (byte == '\r' && done + 1 < poem.size() && poem[done + 1] == '\n') {
                --position;
            }
        }
        offsets.push_back(position);
    }
    return offsets;
}

} // namespace

frmMain::frmMain(const Services& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_random(std::make_unique<ClockRandomSource>())
    , m_phrases(std::make_unique<PhraseFileCache>())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(caption());
    setWindowIcon(resources::appIcon());

    buildForm();
    connectCommands();
    // Where the system keeps the outer rectangle itself (Windows), the window is made first and
    // placed by it, before it is ever drawn; elsewhere Qt places the frame once one exists.
    if (systemKeepsOuterRect()) {
        winId();
    }
    // It opens where it was when it last closed, unless no screen would show its title bar
    // there (a monitor since removed): then it comes back into view.
    const QMargins frame = frameMargins(this);
    const int titleHeight =
        frame.top() > 0 ? frame.top() : style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRectF outer(
        MainPlacement::readExactPosition(m_services.settings),
        size().grownBy(QMargins(frame.left(), frame.top(), frame.right(), frame.bottom())));
    m_storedPosition = titleBarInView(outer, titleHeight, screenAreas());
    moveOuter(this, *m_storedPosition);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_storedPosition && !event->spontaneous()) {
        holdOuterPosition(this, *m_storedPosition);
        m_storedPosition.reset();
    }
}

frmMain::~frmMain() = default;

void frmMain::setPoemText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Qt does not always throw when memory runs out while it lays out a text: now and then it
    // crashes. Room for the layout is asked for first (a line takes some 45 bytes a character),
    // so that a text that does not fit is refused while the box is untouched.
    ::operator delete(::operator new(static_cast<std::size_t>(lines.size()) * kLayoutBytesPerChar));
    // The document is emptied before the new text goes in; a text that does not fit must not
    // leave the box half filled or empty.
    const QString before = m_txtPoem->toPlainText();
    try {
        m_txtPoem->setPlainText(lines);
    } catch (const std::bad_alloc&) {
        lines = QString();
        m_txtPoem->setPlainText(before);
        throw;
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The program's other windows are this one's: they go first, then the placement is kept.
    closeOwnedWindows(this);
    // The window closes all the same; the user learns that it will not open here next time.
    if (!isMinimized() && !MainPlacement::write(m_services.settings, exactOuterFrame(this))) {
        m_services.dialogs.message(this,
                                   tr("ウィンドウの位置を保存できませんでした。"
                                      "次に起動したときは、前に保存した位置で開きます。"),
                                   app::title(), MessageIcon::None);
    }
    event->accept();
}

QMenu* frmMain::createPopupMenu()
{
    return nullptr;
}

void frmMain::Command1_Click()
{
    PoemParameters parameters;
    parameters.breadth = m_BlurCount->value();
    parameters.rows = m_RowCount->text().toStdString();
    parameters.minWords = m_MinWord->text().toStdString();
    parameters.maxWords = m_MaxWord->text().toStdString();
    std::vector<std::size_t> phraseEnds;
    std::unique_ptr<builder::MoraVerseForm> form;
    // Where the phrases end changes nothing in the poem; the vertical view breaks long lines
    // there.
    PoemRequest request = poemRequest(&phraseEnds);
    if (m_form) {
        checkFormReader();
        if (m_counter) {
            form = std::make_unique<builder::MoraVerseForm>(*m_counter, *m_form);
            request.form = form.get();
        }
    }
    // The box keeps what it holds: nothing typed there is lost to a failed generation.
    try {
        const std::string poem =
            GeneratePoem(defaultPhrasePath(), *m_phrases, parameters, *m_random, request);
        setPoemText(QString::fromStdString(poem));
        m_madePoem = m_txtPoem->toPlainText();
        m_madeBreaks = boxOffsets(poem, phraseEnds);
    } catch (const GenerationError& error) {
        m_services.dialogs.message(this,
                                   messageString(withBundledPhraseFile(error, bundledPhraseFile())),
                                   app::title(), MessageIcon::None);
    } catch (const std::bad_alloc&) {
        m_services.dialogs.message(this,
                                   tr("メモリが足りなくなったので、詩を生成できませんでした。"
                                      "行数を減らすか、ほかのプログラムを閉じてからもう一度試して"
                                      "ください。"),
                                   app::title(), MessageIcon::None);
    }
}

} // namespace utahako::ui
