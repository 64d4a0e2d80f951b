#pragma once

#include <optional>

#include <QFont>
#include <QString>

class QPrinter;
class QWidget;

namespace utahako::ui {

enum class MessageIcon
{
    None,
    Information,
};

// Every modal dialog the windows show goes through here, so tests can answer them.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A modal message with a single OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& title,
                         MessageIcon icon) = 0;
    // The chosen file's full path, or the empty text after a cancel.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The full path to write to, asked for starting at suggested; the empty text after a cancel.
    // An existing file is confirmed before it is chosen.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& suggested) = 0;
    // The chosen font, or false after a cancel.
    virtual bool chooseFont(QWidget* parent, const QString& title, const QFont& initial,
                            QFont* chosen) = 0;
    // One line of text, starting with initial; nothing after a cancel.
    virtual std::optional<QString> textInput(QWidget* parent, const QString& title,
                                             const QString& label, const QString& initial) = 0;
    // The system's print dialog for printer; false after a cancel. Only where this build can
    // print (printingAvailable()).
    virtual bool choosePrinter(QWidget* parent, QPrinter* printer) = 0;
};

// Whether this build has Qt's printing (Qt for Windows is built here without it).
bool printingAvailable();

// Real Qt dialogs.
class QtDialogs : public Dialogs
{
public:
    void message(QWidget* parent, const QString& text, const QString& title,
                 MessageIcon icon) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& suggested) override;
    bool chooseFont(QWidget* parent, const QString& title, const QFont& initial,
                    QFont* chosen) override;
    std::optional<QString> textInput(QWidget* parent, const QString& title, const QString& label,
                                     const QString& initial) override;
    bool choosePrinter(QWidget* parent, QPrinter* printer) override;
};

// Turns the "Label|pattern|Label|pattern" filter form into Qt's "Label (pattern);;..." form.
QString qtFileFilter(const QString& filter);

} // namespace utahako::ui
