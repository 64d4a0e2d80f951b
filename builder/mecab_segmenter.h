#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "builder/segmenter.h"

namespace utahako::builder {

// MeCab is missing from this build, or its dictionary cannot be loaded.
class SegmenterUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// True when this build links MeCab.
bool mecabBuiltIn();

// MeCab with the system dictionary (mecab-ipadic-utf8 on Debian). Throws SegmenterUnavailable.
std::unique_ptr<Segmenter> createMecabSegmenter();

} // namespace utahako::builder
