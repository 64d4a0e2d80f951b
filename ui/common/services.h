#pragma once

namespace utahako::platform {
class HelpEngine;
class ProgramStarter;
class Registry;
class SettingsStore;
} // namespace utahako::platform

namespace utahako::ui {

class Desktop;
class Dialogs;

// What the windows call out to. Each window is given one when it is made; the program's main()
// makes the system's, tests make fakes.
struct Services
{
    Dialogs& dialogs;
    Desktop& desktop;
    platform::HelpEngine& help;
    platform::ProgramStarter& programs;
    platform::Registry& registry;
    const platform::SettingsStore& settings;
};

// Qt's dialogs, the desktop's programs and the system's help, program start, registry and settings.
Services systemServices();

} // namespace utahako::ui
