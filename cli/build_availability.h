#pragma once

#include "text/message.h"

namespace utahako::cli {

// What a user of this system does to get a utahako-cli whose build works, when this one was
// made without MeCab.
MessageId mecabBuildAdvice();

} // namespace utahako::cli
