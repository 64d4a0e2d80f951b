/*
 * Stands in where MeCab is not linked: asking for a segmenter throws SegmenterUnavailable.
 */
#include "builder/mecab_segmenter.h"

namespace utahako::builder {

bool mecabBuiltIn()
{
    return false;
}

std::unique_ptr<Segmenter> createMecabSegmenter()
{
    throw SegmenterUnavailable(Message(MessageId::MecabNotBuiltIn));
}

} // namespace utahako::builder
