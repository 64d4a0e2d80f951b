#!/usr/bin/env python3
"""Writes the user's guide (one HTML page, pictures inside) and the manual pages utahako(1) and
utahako-cli(1) from one source file in a small Markdown-like form.

Source: a head of "key: value" lines ended by "---", then blocks parted by blank lines:
"# title", "## section {targets|manual page heading}", "### subsection", "- list item", "| table | row |",
``` code ```, "![alt](picture.png)" and paragraphs; `code` and **strong** inside lines.
A section goes to the outputs its targets name (html, utahako, utahako-cli); without targets,
to the HTML page alone.

make_docs.py SOURCE OUTDIR VERSION [PICTURE...]
"""

import base64
import gzip
import html
import os
import re
import sys

GUIDE_STYLE = """
body { font-family: "Yu Gothic UI", "Meiryo", "Hiragino Sans", "Noto Sans CJK JP", sans-serif;
       max-width: 46em; margin: 2em auto; padding: 0 1em; line-height: 1.75; color: #222; }
h1 { font-size: 1.7em; border-bottom: 2px solid #d9822b; padding-bottom: .2em; }
h2 { font-size: 1.3em; margin-top: 2em; border-left: 6px solid #d9822b; padding-left: .4em; }
h3 { font-size: 1.05em; margin-top: 1.5em; }
code, pre { font-family: "MS Gothic", "Noto Sans Mono CJK JP", monospace; background: #f4f1ec; }
code { padding: 0 .2em; white-space: nowrap; }
pre { padding: .6em .8em; overflow-x: auto; line-height: 1.5; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccc; padding: .3em .6em; text-align: left; vertical-align: top; }
th { background: #f4f1ec; }
td:first-child { white-space: nowrap; }
img { max-width: 100%; border: 1px solid #ccc; }
nav.language { float: right; font-size: .9em; }
"""


def parse(text):
    head, body = text.split("\n---\n", 1)
    meta = {}
    for line in head.splitlines():
        if line.strip():
            key, value = line.split(":", 1)
            meta[key.strip()] = value.strip()
    blocks = []
    lines = body.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
        elif line.startswith("```"):
            j = i + 1
            while not lines[j].startswith("```"):
                j += 1
            blocks.append(("code", lines[i + 1:j]))
            i = j + 1
        else:
            j = i
            while j < len(lines) and lines[j].strip() and not lines[j].startswith("```"):
                j += 1
            group = lines[i:j]
            i = j
            first = group[0]
            if first.startswith("### "):
                blocks.append(("h3", first[4:].strip()))
                if group[1:]:
                    blocks.append(("p", group[1:]))
            elif first.startswith("## "):
                match = re.match(r"## (.*?)\s*(\{([^}]*)\})?$", first)
                named, _, man_heading = (match.group(3) or "html").partition("|")
                blocks.append(("h2", match.group(1), [t.strip() for t in named.split(",")],
                               man_heading.strip() or None))
            elif first.startswith("# "):
                blocks.append(("h1", first[2:].strip()))
            elif first.startswith("- "):
                items = []
                for item in group:
                    if item.startswith("- "):
                        items.append(item[2:])
                    else:
                        items[-1] += "\n" + item.strip()
                blocks.append(("ul", items))
            elif first.startswith("|"):
                rows = [[c.strip() for c in row.strip().strip("|").split("|")] for row in group
                        if not re.match(r"^\|[-| ]+\|$", row.strip())]
                blocks.append(("table", rows))
            elif first.startswith("!["):
                match = re.match(r"!\[(.*)\]\((.*)\)", first)
                blocks.append(("img", match.group(1), match.group(2)))
            else:
                blocks.append(("p", group))
    return meta, blocks


def sections(blocks):
    """The blocks grouped by their section; the blocks before the first belong to every output."""
    current = ["html", "utahako", "utahako-cli"]
    for block in blocks:
        if block[0] == "h2":
            current = block[2]
        yield current, block


def join_lines(lines, lang):
    return ("" if lang == "ja" else " ").join(line.strip() for line in lines)


# HTML

def inline_html(text):
    out = []
    for part in re.split(r"(`[^`]+`|\*\*[^*]+\*\*)", text):
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
        elif part.startswith("**") and part.endswith("**"):
            out.append("<strong>" + html.escape(part[2:-2]) + "</strong>")
        else:
            out.append(html.escape(part))
    return "".join(out).replace("\n", "<br>")


def to_html(meta, blocks, lang, pictures):
    out = ['<!DOCTYPE html>', f'<html lang="{lang}">', "<head>", '<meta charset="utf-8">',
           '<meta name="viewport" content="width=device-width, initial-scale=1">',
           f"<title>{html.escape(meta['title'])}</title>",
           # Nothing from anywhere else: the page is read from the disk, often with no network.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "img-src data:; style-src 'unsafe-inline'\">",
           f"<style>{GUIDE_STYLE}</style>", "</head>", "<body>"]
    if "other" in meta:
        href, label = meta["other"].split(" ", 1)
        out.append(f'<nav class="language"><a href="{html.escape(href)}" '
                   f'hreflang="{"en" if lang == "ja" else "ja"}">{html.escape(label)}</a></nav>')
    for targets, block in sections(blocks):
        if "html" not in targets:
            continue
        kind = block[0]
        if kind == "h1":
            out.append(f"<h1>{inline_html(block[1])}</h1>")
        elif kind == "h2":
            out.append(f"<h2>{inline_html(block[1])}</h2>")
        elif kind == "h3":
            out.append(f"<h3>{inline_html(block[1])}</h3>")
        elif kind == "p":
            out.append(f"<p>{inline_html(join_lines(block[1], lang))}</p>")
        elif kind == "ul":
            out.append("<ul>" + "".join(f"<li>{inline_html(i)}</li>" for i in block[1]) + "</ul>")
        elif kind == "code":
            out.append("<pre>" + html.escape("\n".join(block[1])) + "</pre>")
        elif kind == "table":
            rows = block[1]
            out.append("<table><tr>" + "".join(f"<th>{inline_html(c)}</th>" for c in rows[0]) +
                       "</tr>" + "".join("<tr>" + "".join(f"<td>{inline_html(c)}</td>" for c in r)
                                         + "</tr>" for r in rows[1:]) + "</table>")
        elif kind == "img":
            data = base64.b64encode(pictures[block[2]]).decode("ascii")
            out.append(f'<p><img src="data:image/png;base64,{data}" '
                       f'alt="{html.escape(block[1])}"></p>')
    out += ["</body>", "</html>", ""]
    return "\n".join(out)


# roff

def roff_escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return text


def is_wide(char):
    return "\u3000" <= char <= "\u9fff" or "\uff00" <= char <= "\uffef"


# Characters a Japanese line never starts with: closing brackets and stops, small kana, the long
# mark.
NO_LINE_START = set("、。，．・：；？！）」』】〕〉》ー…ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ")


def breakable(text):
    """Japanese running text with the places groff may break it: it breaks only at spaces."""
    out = []
    for i, char in enumerate(text):
        out.append(char)
        following = text[i + 1] if i + 1 < len(text) else ""
        if is_wide(char) and following and following not in NO_LINE_START and \
                (is_wide(following) or following in "(「"):
            out.append("\\:")
    return "".join(out)


def inline_roff(text):
    out = []
    for part in re.split(r"(`[^`]+`|\*\*[^*]+\*\*)", text):
        if (part.startswith("`") and part.endswith("`") and len(part) > 1) or \
                (part.startswith("**") and part.endswith("**")):
            inner = part[1:-1] if part.startswith("`") else part[2:-2]
            out.append("\\fB" + roff_escape(inner) + "\\fR")
        else:
            out.append(breakable(roff_escape(part)))
    return "".join(out)


def roff_lines(text):
    """A text as roff input lines: none may start with a control character."""
    lines = []
    for line in text.split("\n"):
        line = line.strip()
        if line.startswith((".", "'")):
            line = "\\&" + line
        lines.append(line)
    return lines


def to_man(meta, blocks, lang, page, version):
    name = meta[f"name.{page}"]
    manual = meta["manual"]
    out = ['.\\" -*- coding: UTF-8 -*-',
           f'.TH {page.upper()} 1 "{meta["date"]}" "utahako {version}" "{manual}"',
           f".SH {meta['name-heading']}", f"{roff_escape(page)} \\- {roff_escape(name)}"]
    if lang == "ja":
        # Japanese lines break between characters, not at spaces: set ragged, not stretched.
        out.insert(2, ".ad l")
    for targets, block in sections(blocks):
        if page not in targets:
            continue
        kind = block[0]
        if kind == "h2":
            heading = block[3] or (block[1].upper() if lang == "en" else block[1])
            out.append(f'.SH "{roff_escape(heading)}"')
        elif kind == "h3":
            out.append(f'.SS "{roff_escape(block[1])}"')
        elif kind == "p":
            out.append(".PP")
            out += roff_lines(inline_roff(join_lines(block[1], lang)))
        elif kind == "ul":
            for item in block[1]:
                out.append(".IP \\(bu 2")
                out += roff_lines(inline_roff(item))
        elif kind == "code":
            out += [".PP", ".RS 4", ".nf"]
            out += ["\\&" + roff_escape(line) for line in block[1]]
            out += [".fi", ".RE"]
        elif kind == "table":
            # A list of its rows: the first cell the tag, the second the text, the others after
            # it with their column's heading.
            header = block[1][0]
            for row in block[1][1:]:
                out.append(".TP")
                out += roff_lines(inline_roff(row[0]))
                text = row[1] + "".join(f" ({header[i]}: {row[i]})" for i in range(2, len(row)))
                out += roff_lines(inline_roff(text))
    out.append("")
    return "\n".join(out)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_gzip(path, text):
    # No name and no time inside: the same source gives the same bytes.
    with open(path, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as f:
            f.write(text.encode("utf-8"))


def main():
    source, outdir, version = sys.argv[1:4]
    pictures = {os.path.basename(p): open(p, "rb").read() for p in sys.argv[4:]}
    with open(source, encoding="utf-8") as f:
        meta, blocks = parse(f.read())
    lang = meta["lang"]
    os.makedirs(outdir, exist_ok=True)
    write(os.path.join(outdir, meta["page"]), to_html(meta, blocks, lang, pictures))
    for page in ("utahako", "utahako-cli"):
        write_gzip(os.path.join(outdir, f"{page}.1.gz"), to_man(meta, blocks, lang, page, version))


if __name__ == "__main__":
    main()
