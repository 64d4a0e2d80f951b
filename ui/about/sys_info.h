#pragma once

#include <QString>

#include "platform/key_value.h"
#include "platform/registry.h"
#include "ui/common/services.h"

class QWidget;

namespace utahako::ui {

// Raised by GetKeyValue when the value's 1024 bytes hold no NUL to end the text at.
using RegistryValueError = platform::RegistryValueError;

// Reads the value SubKeyRef of the key KeyName below KeyRoot as text into KeyVal: text values
// as they are, DWORD values as their unsigned decimal number (4294967295, never -1, for all
// bits set). A value of any other type leaves KeyVal as the caller passed it and still counts as
// read. False, with KeyVal emptied, when the key cannot be opened for reading or the value
// cannot be read into 1024 bytes of its code page 932 form. The key is closed on every way out.
// The Qt face of platform::readKeyValue.
bool GetKeyValue(platform::Registry& registry, platform::RegistryKey KeyRoot,
                 const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Starts the system-information tool named in the registry, or tells the user, in a message
// owned by owner, that it cannot be used.
void StartSysInfo(const Services& services, QWidget* owner);

} // namespace utahako::ui
