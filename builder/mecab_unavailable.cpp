#include "builder/mecab_segmenter.h"

namespace utahako::builder {

bool mecabBuiltIn()
{
    return false;
}

std::unique_ptr<Segmenter> createMecabSegmenter()
{
    throw SegmenterUnavailable(
        "この utahako-cli は MeCab なしで作られたため、build は使えません。");
}

} // namespace utahako::builder
