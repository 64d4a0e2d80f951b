#!/usr/bin/env python3
"""Writes cp932_map.cpp, the code page 932 reading the program ships, from the reading every
system must give (tests/text/data/cp932.txt, whose format make_cp932_table.py describes).

    python3 text/make_cp932_map.py > text/cp932_map.cpp
"""

import pathlib

DATA = pathlib.Path(__file__).resolve().parent.parent / "tests" / "text" / "data" / "cp932.txt"
LEAD = "L"


def entries(words):
    out = []
    for word in words:
        if word == LEAD:
            out.append(LEAD)
        elif word.startswith("-"):
            out.extend([None] * (int(word[1:]) if len(word) > 1 else 1))
        else:
            code, _, more = word.partition("+")
            out.extend(int(code, 16) + i for i in range(int(more or 0) + 1))
    assert len(out) == 256, words
    return out


singles = None
rows = {}
for line in DATA.read_text().splitlines():
    head, *words = line.split()
    if head == "S":
        singles = entries(words)
    else:
        rows[int(head, 16)] = entries(words)
assert singles is not None
leads = [b for b in range(256) if singles[b] == LEAD]
assert leads == sorted(rows), "a row for every lead byte and for nothing else"
for row in rows.values():
    assert all(code is None or 0 < code <= 0xFFFF for code in row)


def table(values, per_line=16, indent="    "):
    words = [v if isinstance(v, str) else "0x%X" % v for v in values]
    lines = []
    for i in range(0, len(words), per_line):
        lines.append(indent + " ".join(word + "," for word in words[i:i + per_line]))
    return "\n".join(lines)


single_words = [0xFFFFFFFE if c == LEAD else 0xFFFFFFFF if c is None else c for c in singles]
row_of = [0] * 256
for index, lead in enumerate(leads):
    row_of[lead] = index + 1

# The first bytes of each character, singles before pairs and pairs in order; every later form
# of a character points at them.
first_form = {}
later_forms = []
forms = [(b, c) for b, c in enumerate(singles)]
forms += [(lead << 8 | second, c) for lead in leads for second, c in enumerate(rows[lead])]
for form, code in forms:
    if code is None or code == LEAD:
        continue
    if code in first_form:
        later_forms.append((form, first_form[code]))
    else:
        first_form[code] = form
first_forms = set(first_form.values())


def bitmap(is_first):
    words = [0] * 4
    for b in range(256):
        if is_first(b):
            words[b // 64] |= 1 << (b % 64)
    return words


# The tables keep their rows of 8, 12 and 16 codes, which clang-format would rejoin.
print(f"""// Written by text/make_cp932_map.py from tests/text/data/cp932.txt: edit those, not this.
// clang-format off
#include "text/cp932.h"

namespace utahako::detail {{

const std::uint32_t kCp932Singles[256] = {{
{table(single_words, 8)}
}};

const std::uint8_t kCp932RowOfLead[256] = {{
{table(row_of)}
}};

const std::uint16_t kCp932Pairs[{len(leads) + 1}][256] = {{
    {{}}, // row 0: the bytes that lead no pair""")
for index, lead in enumerate(leads):
    print("    {")
    print(table([0 if c is None else c for c in rows[lead]], 12).replace("    ", "        ", 1)
          .replace("\n    ", "\n        "))
    print("    },")
print("""};

const std::uint64_t kCp932FirstSingles[4] = {""")
print(table(bitmap(lambda b: b in first_forms), 4))
print(f"""}};

const std::uint64_t kCp932FirstPairs[256][4] = {{""")
for lead in range(256):
    if lead in rows:
        print("    {")
        print(table(bitmap(lambda b: (lead << 8 | b) in first_forms), 4, "        "))
        print("    },")
    else:
        print("    {},")
print(f"""}};

const Cp932LaterForm kCp932LaterForms[{len(later_forms)}] = {{""")
print(table(["{0x%X, 0x%X}" % form for form in later_forms], 4))
print(f"""}};

const std::size_t kCp932LaterFormCount = {len(later_forms)};

}} // namespace utahako::detail""")
