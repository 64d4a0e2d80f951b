/*
 * Passes MeCab only its name and hands load errors back unchanged.
 */
#include "builder/mecab_location.h"

namespace utahako::builder {

std::vector<std::string> mecabArguments()
{
    return {"mecab"};
}

Message explainMissingDictionary(Message reason)
{
    return reason;
}

} // namespace utahako::builder
