#!/usr/bin/env python3
"""Writes the command line's language tables from the translations the window uses.

    make_language_tables.py OUTPUT.cpp utahako_en.ts [utahako_xx.ts ...]

Each .ts file gives one table: the finished translations of the messages' context
(utahako::Message), sorted by their Japanese source in bytes, so that the program finds one by
binary search. An unfinished one is left out and the Japanese text is shown instead.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

CONTEXT = "utahako::Message"


def literal(text):
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif byte < 0x20 or byte == 0x7F:
            out.append("\\%03o" % byte)
        elif byte < 0x80:
            out.append(char)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def content(element):
    """An element's text, with lupdate's <byte value="xd"/> for characters XML cannot hold."""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value")
            text += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        text += child.tail or ""
    return text


def texts(path):
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            if kind in ("unfinished", "vanished", "obsolete") or not content(translation):
                continue
            found[content(message.find("source"))] = content(translation)
    return sorted(found.items(), key=lambda item: item[0].encode("utf-8"))


def main():
    output, sources = sys.argv[1], sys.argv[2:]
    lines = [
        "// Written by cli/make_language_tables.py from ui/translations/; do not edit.",
        '#include "cli/language.h"',
        "",
        "namespace utahako::cli {",
        "namespace {",
        "",
    ]
    tables = []
    for path in sources:
        language = re.search(r"_([A-Za-z]+)\.ts$", path).group(1).lower()
        lines.append("constexpr TranslatedText k_%s[] = {" % language)
        for source, translation in texts(path):
            lines.append("    {%s, %s}," % (literal(source), literal(translation)))
        lines.append("};")
        lines.append("")
        tables.append(language)
    lines += ["} // namespace", "", "std::span<const LanguageTable> languageTables()", "{"]
    lines.append("    static constexpr LanguageTable kTables[] = {")
    lines += ['        {"%s", k_%s},' % (language, language) for language in tables]
    lines += ["    };", "    return kTables;", "}", "", "} // namespace utahako::cli", ""]
    with open(output, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n".join(lines))


if __name__ == "__main__":
    main()
