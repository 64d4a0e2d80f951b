#pragma once

namespace utahako::builder {

// `utahako-cli build TEXT... [-o FILE]`: argv[0] is "build". Returns the exit status.
int runBuildCommand(int argc, char** argv);

} // namespace utahako::builder
