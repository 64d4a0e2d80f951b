#pragma once

#include <string_view>
#include <vector>

#include "builder/prose_text.h"

namespace utahako::builder::prose {

// Whether the lines are a manual page in roff: enough of them are requests.
bool looksLikeRoff(const std::vector<std::string_view>& lines);

// The text lines of a manual page, with the requests and escapes dropped.
void readRoff(const std::vector<std::string_view>& lines, Flow& flow);

} // namespace utahako::builder::prose
