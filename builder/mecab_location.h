#pragma once

#include <string>
#include <vector>

#include "text/message.h"

namespace utahako::builder {

// The arguments MeCab is made with, its own name first. On Windows they name the settings file
// and the dictionary that travel beside the program, since MeCab would otherwise look in a
// fixed folder under Program Files; elsewhere none, and the system's mecabrc names the
// installed dictionary.
std::vector<std::string> mecabArguments();

// Why the dictionary cannot be loaded, with how to get it where the program's installation
// brings it; as it is where the system's packages bring it.
Message explainMissingDictionary(Message reason);

} // namespace utahako::builder
