#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <QWidget>

namespace utahako::ui {

enum class RowKind
{
    Menu,       // a menu of the menu bar; the entries below it belong to it
    MenuEntry,  // an entry of the last menu
    Separator,  // a separator line of the last menu
    ToolButton, // a toolbar button: key is its identity, caption its tooltip, name its picture
    Label,
    TextBox,
    TextArea,
    Slider,
    Button,
    Picture,
    Line, // a line from (left, top), width twips long and linePixels thick
};

// A place in twips, 1/1440 inch.
struct Twips
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One row of a window's table: a menu, a menu entry, a toolbar button or a control. The handler
// is a member of the window, so a row cannot name one that does not exist. The caption is UTF-8,
// marked with QT_TR_NOOP and translated in the window's context when the row is built (a text
// box's starting value is left as it is).
template <typename Form> struct FormRow
{
    RowKind kind;
    const char* name = nullptr;
    // A toolbar button's identity (UTF-8): what a click is looked up by, never translated.
    const char* key = nullptr;
    const char* caption = nullptr;
    Twips geometry{};
    const char* shortcut = nullptr;
    void (Form::*handler)() = nullptr;
    // Order among the controls that take the focus; the first one starts with it.
    int tabIndex = -1;
    // Typed and pasted text alike stop at this many characters; 0 sets no limit of our own.
    int maxLength = 0;
    // The label whose caption a screen reader says for this control.
    const char* labelledBy = nullptr;
    // The text's colour, or the line's; 0 keeps the style's.
    QRgb colour = 0;
    int linePixels = 0;
    // Menu entries that are there but not shown, and the index of an entry of a control array
    // (0: not an array).
    bool shown = true;
    int index = 0;
};

namespace form_table {

// The widget of one control row, named, placed and filled with its caption, below parent.
// topTwips is where parent's area begins in the table's coordinates.
QWidget* createControl(RowKind kind, const char* name, const QString& caption,
                       const Twips& geometry, int maxLength, QRgb colour, int linePixels,
                       int topTwips, QWidget* parent);
// Each (control, label) pair's accessible name; the tab order among the controls that take the
// focus, by tab index, and the focus on the first of them.
void finishControls(QWidget* parent,
                    const std::vector<std::pair<const char*, const char*>>& labelled,
                    std::vector<std::pair<int, QWidget*>> tabOrder);
// Marks a control whose caption is a translation, which fitTranslatedTexts may grow.
void markTranslated(QWidget* control);
// Grows each control below parent whose caption is a translation until the caption fits: a label
// or a button wider, a label that wraps its words taller. Called once the fonts are set. The
// Japanese captions are the table's own and keep its sizes exactly.
void fitTranslatedTexts(QWidget* parent);
// A toolbar button from its key, tooltip and picture, the size of every button.
QAction* createToolButton(QToolBar* toolBar, const char* key, const QString& toolTip,
                          const char* picture, int index, QSize size);
QAction* createMenuEntry(QObject* owner, QMenu* menu, RowKind kind, const char* name,
                         const QString& caption, const char* shortcut, bool shown, int index);

} // namespace form_table

// A row's caption in the current language; empty when the row has none. A text box's caption
// is its starting value, the same in every language.
template <typename Form> QString rowCaption(const FormRow<Form>& row)
{
    if (!row.caption) {
        return QString();
    }
    return row.kind == RowKind::TextBox ? QString::fromUtf8(row.caption) : Form::tr(row.caption);
}

// The menus of rows on bar, their entries owned by form so that each is found by name from it,
// each entry's triggered signal connected to its handler.
template <typename Form>
void buildMenus(Form* form, QMenuBar* bar, std::span<const FormRow<Form>> rows)
{
    QMenu* menu = nullptr;
    for (const FormRow<Form>& row : rows) {
        if (row.kind == RowKind::Menu) {
            menu = bar->addMenu(rowCaption(row));
            menu->setObjectName(QString::fromLatin1(row.name));
        } else if (row.kind == RowKind::MenuEntry || row.kind == RowKind::Separator) {
            QAction* action =
                form_table::createMenuEntry(form, menu, row.kind, row.name, rowCaption(row),
                                            row.shortcut, row.shown, row.index);
            if (row.handler) {
                QObject::connect(action, &QAction::triggered, form, row.handler);
            }
        }
    }
}

// The toolbar buttons of rows, left to right, numbered from 1. What a click does is left to the
// window, which finds the handler by the button's key (toolButtonHandler).
template <typename Form>
void buildToolButtons(QToolBar* toolBar, std::span<const FormRow<Form>> rows, QSize size)
{
    int index = 1;
    for (const FormRow<Form>& row : rows) {
        if (row.kind == RowKind::ToolButton) {
            form_table::createToolButton(toolBar, row.key, rowCaption(row), row.name, index++,
                                         size);
        }
    }
}

// The handler of the toolbar button with this key, or nullptr when no button has it.
template <typename Form>
auto toolButtonHandler(std::span<const FormRow<Form>> rows, const QString& key) -> void (Form::*)()
{
    for (const FormRow<Form>& row : rows) {
        if (row.kind == RowKind::ToolButton && key == QString::fromUtf8(row.key)) {
            return row.handler;
        }
    }
    return nullptr;
}

// The controls of rows below parent, each button's clicked signal connected to its handler.
template <typename Form>
void buildControls(Form* form, QWidget* parent, std::span<const FormRow<Form>> rows,
                   int topTwips = 0)
{
    std::vector<std::pair<const char*, const char*>> labelled;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const FormRow<Form>& row : rows) {
        switch (row.kind) {
        case RowKind::Menu:
        case RowKind::MenuEntry:
        case RowKind::Separator:
        case RowKind::ToolButton:
            continue;
        default:
            break;
        }
        const QString caption = rowCaption(row);
        QWidget* widget =
            form_table::createControl(row.kind, row.name, caption, row.geometry, row.maxLength,
                                      row.colour, row.linePixels, topTwips, parent);
        if (row.caption && caption != QString::fromUtf8(row.caption)) {
            form_table::markTranslated(widget);
        }
        if (row.handler) {
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QObject::connect(button, &QPushButton::clicked, form, row.handler);
            }
        }
        if (row.labelledBy) {
            labelled.emplace_back(row.name, row.labelledBy);
        }
        if (row.tabIndex >= 0) {
            tabOrder.emplace_back(row.tabIndex, widget);
        }
    }
    form_table::finishControls(parent, labelled, std::move(tabOrder));
}

} // namespace utahako::ui
