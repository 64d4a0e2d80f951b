/*
 * Turns single rows of a window's table into Qt widgets and actions for the header's templates,
 * which know the window's type and connect the handlers. Controls are made one at a time at pixel
 * places worked out from twips; accessible names, tab order and the first focus follow in a final
 * pass, because they tie controls to one another. Translated captions are marked with a dynamic
 * property while the window is built, and a later pass enlarges the marked widgets.
 */
#include "ui/common/form_table.h"

#include <algorithm>

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRect>
#include <QSlider>

#include "ui/common/twips.h"
#include "ui/resources/toolbar_images.h"

namespace utahako::ui::form_table {
namespace {

// Rounding both edges keeps edges that two controls share shared in pixels.
QRect pixelRect(const Twips& place, int topTwips)
{
    // A control 20 twips wide at left 20 gets x 1 and width 2: its right edge, 40, rounds to 3,
    // where a neighbour starting at 40 begins. Rounding the width by itself would give 1 and leave
    // a gap.
    const int x = twipsToPixels(place.left);
    const int y = twipsToPixels(place.top - topTwips);
    return QRect(x, y, twipsToPixels(place.left + place.width) - x,
                 twipsToPixels(place.top - topTwips + place.height) - y);
}

void setColour(QWidget* widget, QPalette::ColorRole role, QRgb colour)
{
    // Changes one role in a copy of the palette, so the others stay; fromRgb ignores alpha, so
    // 0xRRGGBB comes out opaque.
    QPalette palette = widget->palette();
    palette.setColor(role, QColor::fromRgb(colour));
    widget->setPalette(palette);
}

constexpr const char* kTranslated = "utahakoTranslated";

} // namespace

void markTranslated(QWidget* control)
{
    control->setProperty(kTranslated, true);
}

void fitTranslatedTexts(QWidget* parent)
{
    for (QWidget* control : parent->findChildren<QWidget*>()) {
        if (!control->property(kTranslated).toBool()) {
            continue;
        }
        QSize size = control->size();
        auto* label = qobject_cast<QLabel*>(control);
        if (label && label->wordWrap()) {
            size.setHeight(std::max(size.height(), label->heightForWidth(size.width())));
        } else {
            // Never shrinks: a button 80 wide whose hint is 95 becomes 95, while with a hint of 60
            // it stays 80.
            size.setWidth(std::max(size.width(), control->sizeHint().width()));
        }
        control->resize(size);
    }
}

QWidget* createControl(RowKind kind, const char* name, const QString& text, const Twips& geometry,
                       int maxLength, QRgb colour, int linePixels, int topTwips, QWidget* parent)
{
    QWidget* widget = nullptr;
    switch (kind) {
    case RowKind::Label:
    case RowKind::Picture: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Captions are shown literally, even where they look like markup that QLabel would
        // otherwise detect.
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case RowKind::TextBox: {
        auto* box = new QLineEdit(text, parent);
        if (maxLength > 0) {
            box->setMaxLength(maxLength);
        }
        widget = box;
        break;
    }
    case RowKind::TextArea:
        // The window sets its text: only it knows how its line breaks are kept.
        widget = new QPlainTextEdit(parent);
        break;
    case RowKind::Slider:
        widget = new QSlider(Qt::Horizontal, parent);
        break;
    case RowKind::Button:
        widget = new QPushButton(text, parent);
        break;
    case RowKind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::NoFrame);
        // Without this the Window colour set below would not be painted.
        line->setAutoFillBackground(true);
        widget = line;
        break;
    }
    default:
        return nullptr;
    }
    widget->setObjectName(QString::fromLatin1(name));
    if (kind == RowKind::Line) {
        QRect place = pixelRect(geometry, topTwips);
        // The thickness comes from linePixels; the row's height in twips is not used.
        place.setHeight(linePixels);
        widget->setGeometry(place);
        setColour(widget, QPalette::Window, colour);
    } else {
        widget->setGeometry(pixelRect(geometry, topTwips));
        if (colour != 0) {
            setColour(widget, QPalette::WindowText, colour);
        }
    }
    return widget;
}

void finishControls(QWidget* parent,
                    const std::vector<std::pair<const char*, const char*>>& labelled,
                    std::vector<std::pair<int, QWidget*>> tabOrder)
{
    // Runs once all the controls exist, since a row may name a label built after it; both names
    // must be found below parent.
    for (const auto& [control, label] : labelled) {
        parent->findChild<QWidget*>(QString::fromLatin1(control))
            ->setAccessibleName(parent->findChild<QLabel*>(QString::fromLatin1(label))->text());
    }
    std::erase_if(tabOrder,
                  [](const auto& entry) { return entry.second->focusPolicy() == Qt::NoFocus; });
    // Indexes 5, 0, 2 chain as 0 to 2, then 2 to 5; gaps do no harm, but equal indexes get no
    // defined order.
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
    if (!tabOrder.empty()) {
        tabOrder.front().second->setFocus();
    }
}

QAction* createToolButton(QToolBar* toolBar, const char* key, const QString& toolTip,
                          const char* picture, int index, QSize size)
{
    // No caption: the picture and the tooltip say what the button does.
    auto* button =
        new QAction(resources::toolbarPixmap(QString::fromLatin1(picture)), QString(), toolBar);
    button->setProperty("key", QString::fromUtf8(key));
    button->setProperty("index", index);
    button->setToolTip(toolTip);
    toolBar->addAction(button);
    // The toolbar makes the button's widget in addAction, so there is none to fetch earlier.
    QWidget* widget = toolBar->widgetForAction(button);
    widget->setFixedSize(size);
    // With no caption, the tooltip is what a screen reader says.
    widget->setAccessibleName(button->toolTip());
    return button;
}

QAction* createMenuEntry(QObject* owner, QMenu* menu, RowKind kind, const char* name,
                         const QString& caption, const char* shortcut, bool shown, int index)
{
    // A separator keeps no text: some styles would draw it as a section title.
    const bool separator = kind == RowKind::Separator;
    auto* action = new QAction(separator ? QString() : caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setSeparator(separator);
    if (shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    }
    if (index > 0) {
        action->setProperty("index", index);
    }
    action->setVisible(shown);
    // The menu does not take ownership; owner deletes the action.
    menu->addAction(action);
    return action;
}

} // namespace utahako::ui::form_table
