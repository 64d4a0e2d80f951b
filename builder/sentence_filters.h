#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/sentences.h"

namespace utahako::builder::prose {

// Removes <tags> and turns the common character references into their characters.
std::string withoutTags(std::string_view sentence);

// Removes asides in brackets that hold no Japanese or are mostly Latin script: テスト版 (testing)
// reads as テスト版, and 2.2 (別名 potato) as 2.2.
std::string withoutLatinAsides(std::string_view sentence);

// Removes the mark or number of a list item or a heading: "* ", "・", "# ", "3.1.2. ".
std::string withoutItemMark(std::string_view sentence);

// Removes the marks of footnotes (^[1], [2]), translator's notes ((訳注: ...)), the ¶ after
// headings and faces such as :-);
// removed is set when it did.
std::string withoutNoteMarks(std::string_view sentence, bool& removed);

// The parts of a sentence between colons that end a label or lead in a list (名前: 説明,
// 名前：説明) and between the steps of a menu path (画像→モード).
std::vector<std::string> atListColons(std::string_view sentence);

// Removes spaces between Japanese characters, and between a number and a Japanese character,
// which some texts put in for typesetting (1998 年 7 月 reads as 1998年7月).
std::string withoutSpacesInJapanese(std::string_view sentence);

// Removes the dots after a menu entry (新しいパターン...) and writes a comma between Japanese
// words (選択範囲に,不透明部分を) as 、.
std::string withoutMenuMarks(std::string_view sentence);

// Why a sentence is no Japanese prose, if it is not.
std::optional<LeftOut> whyNotProse(std::string_view s);

} // namespace utahako::builder::prose
