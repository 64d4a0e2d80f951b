#pragma once

#include <memory>
#include <string>

#include "builder/segmenter.h"
#include "text/message.h"

namespace utahako::builder {

// MeCab is missing from this build, or its dictionary cannot be loaded.
class SegmenterUnavailable : public MessageError
{
public:
    using MessageError::MessageError;
};

// True when this build links MeCab.
bool mecabBuiltIn();

// MeCab with the system dictionary (mecab-ipadic-utf8 on Debian). Throws SegmenterUnavailable.
std::unique_ptr<Segmenter> createMecabSegmenter();

} // namespace utahako::builder
