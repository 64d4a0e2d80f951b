/*
 * Turns a library message into a QString by lending messageText a translator that looks texts up
 * through QCoreApplication, with UTF-8 std::string passed between the two.
 */
#include "ui/common/library_messages.h"

#include <string>

#include <QCoreApplication>

namespace utahako::ui {
namespace {

class ApplicationTranslator : public Translator
{
public:
    std::string translate(const char* context, const char* sourceText) const override
    {
        return QCoreApplication::translate(context, sourceText).toStdString();
    }
};

} // namespace

QString messageString(const Message& message)
{
    const ApplicationTranslator translator;
    return QString::fromStdString(messageText(message, &translator));
}

} // namespace utahako::ui
