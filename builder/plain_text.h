#pragma once

#include <string_view>
#include <vector>

#include "builder/prose_text.h"

namespace utahako::builder::prose {

// Plain text: lines wrapped to a width, or that plainly go on, continue the sentence; others
// are sentences of their own.
void readPlain(const std::vector<std::string_view>& lines, Flow& flow);

} // namespace utahako::builder::prose
