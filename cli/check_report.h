#pragma once

#include <string>

namespace utahako {
struct CheckReport;
}

namespace utahako::cli {

// The check report as people read it, UTF-8 with LF line ends. Line numbers count from 1, as
// editors do.
std::string formatCheckReport(const CheckReport& report, const std::string& fileName);

} // namespace utahako::cli
