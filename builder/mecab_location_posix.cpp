#include <utility>

#include "builder/mecab_location.h"

namespace utahako::builder {

std::vector<std::string> mecabArguments()
{
    return {"mecab"};
}

Message explainMissingDictionary(Message reason)
{
    // The package only recommends the dictionary, so an install without recommends lacks it.
    return {MessageId::MecabDictionaryFromPackage, {}, {std::move(reason)}};
}

} // namespace utahako::builder
