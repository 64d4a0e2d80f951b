#pragma once

namespace utahako::test {

// Each runs one Qt Test class and returns its number of failures.
int runGetKeyValueTests(int argc, char** argv);
int runSysInfoTests(int argc, char** argv);
int runFrmAboutTests(int argc, char** argv);

} // namespace utahako::test
