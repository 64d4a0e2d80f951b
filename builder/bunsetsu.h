#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "builder/segmenter.h"

namespace utahako::builder {

// One word as MeCab gives it with the IPA dictionary: the surface text and the feature
// "品詞,細分類1,細分類2,細分類3,活用型,活用形,原形,...".
struct Morpheme
{
    std::string_view surface;
    std::string_view feature;
    bool spaceBefore = false; // white space stood between this word and the one before
};

// Groups the words of one sentence into phrases that read like one unit of a Japanese sentence
// (a bunsetsu): a content word takes the particles, auxiliaries, suffixes and dependent verbs
// and adjectives that follow it, a prefix joins the word after it, and a run of nouns forms one
// compound. Brackets, spaces and full stops are left out.
std::vector<std::string> groupIntoPhrases(const std::vector<Morpheme>& morphemes);

// The same phrases with the tail and the waiting of each (see Phrase).
std::vector<Phrase> groupIntoTaggedPhrases(const std::vector<Morpheme>& morphemes);

} // namespace utahako::builder
