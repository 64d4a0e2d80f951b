#pragma once

#include <string>
#include <vector>

namespace utahako::platform {

// Starts program with these arguments (the first is its name) as a process of its own that
// nobody waits for. True once the program runs; false when it could not be executed.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

// The first executable file of that name in the folders of PATH; empty when there is none.
std::string findOnPath(const std::string& name);

} // namespace utahako::platform
