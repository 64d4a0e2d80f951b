#pragma once

#include <string>

#include "builder/build.h"

namespace utahako::cli {

// The summary of a build for standard error, one fact a line.
std::string formatBuildSummary(const builder::BuildSummary& summary,
                               const builder::BuildOptions& options);

// One line of progress, "解析中… 50%".
std::string formatBuildProgress(int percent);

} // namespace utahako::cli
