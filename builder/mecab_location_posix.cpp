#include "builder/mecab_location.h"

namespace utahako::builder {

std::vector<std::string> mecabArguments()
{
    return {"mecab"};
}

std::string missingDictionaryHint()
{
    return {};
}

} // namespace utahako::builder
