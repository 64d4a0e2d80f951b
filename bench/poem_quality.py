#!/usr/bin/env python3
"""Measures how well the poems of a phrase file read.

    bench/poem_quality.py [options] TEXT...          builds a phrase file from the texts first
    bench/poem_quality.py [options] --phrases FILE   measures an existing phrase file
    bench/poem_quality.py [options] --poems-file FILE [TEXT...]
                                                     measures poems made elsewhere (another
                                                     generator), separated by empty lines

Makes 300 poems (-n sets how many) of 6 lines (-r sets the lines) with utahako-cli at each breadth (2 unless -b is
given) and prints:
  mid-phrase  lines whose last word waits for more: the particles が を へ と は も の や, a
              prenominal form (〜な), an adnominal or a prefix (MeCab decides)
  copied      lines of 12 or more characters that stand word for word in the texts
  ascii       lines holding ASCII letters or markup characters
  distinct    distinct lines of all lines made
  hanging     lines that end on 、 or on a connective particle that leaves the clause open (と, が,
              けど, ば, から, ので, のに, ...; the te form 〜て / 〜で closes a line well), or on a
              conditional form (〜なら, 〜たら)
  particle    lines that begin with a particle
  word x3     poems with one content word (noun, verb or adjective, by its base form; not the
              light verbs written in kana, ある, いる, なる) in three lines or more
  >30         lines longer than 30 characters
  bare number lines with a number that has lost its counter or unit: one followed by a content
              word (1998年7デスクトップ), or ending the line after a counted number (1998年7)
  markup      lines holding a markup character (^ [ ] { } < > $ \ | ` ~ = # @ * _ : ;) or an
              emoticon
  adnominal end  lines that end on a plain adjective right after a の (開発用の新しい), or on a
              plain auxiliary shortly after one (背景の塗られた): waiting for a noun
and, with --form haiku over 50 seeds (--haiku-seeds sets how many), the different poems, the poems
that repeat a line and the seeds that gave no poem.

Texts may be gzipped (manual pages). Needs the mecab command and its IPA dictionary.
"""

import argparse
import collections
import gzip
import os
import re
import subprocess
import sys
import tempfile

POEMS = 300
ROWS = 6
MIN_COPY = 12

# The last word of a line that should not end it, by MeCab's part of speech: the case and
# binding particles that wait for a predicate, the の between nouns, a prenominal form (〜な), an
# adnominal and a prefix. に and で may close a line as an adverbial (夜に, 駅で), so they pass.
WAITING_PARTICLES = {"が", "を", "へ", "と", "は", "も", "の", "や"}
MID_PHRASE = [
    ("助詞", "格助詞"),
    ("助詞", "係助詞"),
    ("助詞", "連体化"),
    ("助詞", "並立助詞"),
    ("連体詞", None),
    ("接頭詞", None),
]
# Te forms join clauses the way a verse line break does; every other connective leaves one open.
TE_FORM = {"て", "で"}
CONTENT_NOUNS = {"一般", "固有名詞", "サ変接続", "形容動詞語幹", "ナイ形容詞語幹"}
# ある, いる, なる, できる: verbs written in kana alone are mostly the light verbs of a predicate.
KANA_ONLY = re.compile(r"^[\u3041-\u309f\u30a0-\u30ff]+$")
WORD_CHARACTER = re.compile(r"\w")
ASCII_OR_MARKUP = re.compile(r"[A-Za-z<>$\\{}|@#=_/%&]")
MARKUP = re.compile(r"[\^\[\]{}<>$\\|`~=#@*_:;]|[:;]-?[()DPp]")
LONG_LINE = 30
HAIKU_SEEDS = 50
# What may follow a number and keep it whole: more of the number, its counter or unit, a
# particle, an auxiliary or a symbol.
NUMBER_FOLLOWERS = {"助詞", "助動詞", "記号"}
COUNTER_NOUNS = {"種類", "以上", "以下", "未満", "程度", "前後", "ヶ月", "か月", "カ月", "年間",
                 "時間", "週間", "日間", "歳", "パーセント", "バイト", "ドル", "行目", "番目"}
UNWRITTEN = re.compile(r"\\f[BIRP1-4]|\\f\(..|\\f\[[^]]*\]|\s|[「」『』（）()\[\]〔〕【】。]")


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    for encoding in ("utf-8", "cp932", "euc-jp"):
        try:
            return data.decode(encoding)
        except UnicodeDecodeError:
            pass
    return data.decode("utf-8", "replace")


def normalise(text):
    return UNWRITTEN.sub("", text)


def make_poems(cli, phrases, breadth, seed, rows, poems):
    out = subprocess.run(
        [cli, "-f", phrases, "-b", str(breadth), "-r", str(rows), "-n", str(poems), "-s", str(seed)],
        check=True, capture_output=True).stdout.decode("utf-8", "replace")
    lines = [line.rstrip("\r") for line in out.split("\n")]
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) == poems * rows:
        return lines
    # Poems of several lines are separated by an empty line; a verse line itself may be empty.
    step = rows + 1
    return [line for start in range(0, len(lines), step) for line in lines[start:start + rows]]


def analyse(lines):
    """The words of every line as (surface, fields), symbols included."""
    text = "\n".join(line if line else "、" for line in lines) + "\n"
    out = subprocess.run(["mecab"], input=text.encode("utf-8"), check=True,
                         capture_output=True).stdout.decode("utf-8", "replace")
    result, words = [], []
    for row in out.split("\n"):
        if row == "EOS":
            result.append(words)
            words = []
        elif "\t" in row:
            surface, feature = row.split("\t", 1)
            words.append((surface, feature.split(",")))
    return result


def last_word(words):
    spoken = [w for w in words if w[1][0] != "記号"]
    return spoken[-1] if spoken else None


def hangs(words):
    if words and words[-1][1][:2] == ["記号", "読点"]:
        return True
    word = last_word(words)
    if word is None:
        return False
    surface, fields = word
    if fields[0] == "助詞" and fields[1] == "接続助詞":
        return surface not in TE_FORM
    return len(fields) > 5 and fields[5].startswith("仮定")


def begins_with_particle(words):
    spoken = [w for w in words if w[1][0] != "記号"]
    return bool(spoken) and spoken[0][1][0] == "助詞"


def content_words(words):
    found = set()
    for surface, fields in words:
        base = fields[6] if len(fields) > 6 and fields[6] != "*" else surface
        if not WORD_CHARACTER.search(base):
            continue  # MeCab reads a lone ? or % as a noun
        if fields[0] == "名詞" and len(fields) > 1 and fields[1] in CONTENT_NOUNS:
            found.add(base)
        elif fields[0] == "形容詞" and fields[1] == "自立":
            found.add(base)
        elif fields[0] == "動詞" and fields[1] == "自立" and not KANA_ONLY.match(base):
            found.add(base)
    return found


def crowding_word(poem):
    """A content word standing in three lines or more of the poem, or None."""
    counts = collections.Counter(w for words in poem for w in content_words(words))
    word, n = counts.most_common(1)[0] if counts else (None, 0)
    return word if n >= 3 else None


def adnominal_end(words):
    """A line that ends on a plain adjective right after the の of a noun (開発用の新しい), or on
    a plain auxiliary a few words after one (背景の塗られた): it waits for the noun it modifies."""
    spoken = [w for w in words if w[1][0] != "記号"]
    if len(spoken) < 2:
        return False
    fields = spoken[-1][1]
    if not (fields[0] in ("形容詞", "助動詞") and len(fields) > 6 and fields[5] == "基本形"
            and fields[6] not in ("だ", "です", "ます")):
        return False
    reach = 1 if fields[0] == "形容詞" else 3
    return any(w[1][:2] == ["助詞", "連体化"] for w in spoken[-1 - reach:-1])


def bare_number(words):
    """A number that lost its counter: one that ends the line or meets a word that no number
    takes (2および), or one after a counted number that meets a noun other than a counter
    (1998年7デスクトップ環境)."""
    for i, (surface, fields) in enumerate(words):
        if fields[:2] != ["名詞", "数"]:
            continue
        counted = i > 0 and words[i - 1][1][:2] == ["名詞", "接尾"]
        if i + 1 == len(words):
            if counted or i == 0:
                return True
            continue
        surface_after, after = words[i + 1]
        if after[:2] in (["名詞", "数"], ["名詞", "接尾"]) or after[0] in NUMBER_FOLLOWERS:
            continue
        if after[0] == "名詞":
            # The dictionary takes some counters for nouns of their own (7月, 2種類, 3点).
            if counted and len(surface_after) > 1 and surface_after not in COUNTER_NOUNS:
                return True
            continue
        return True
    return False


def haiku(cli, phrases, breadth, seeds):
    """Different poems, poems that repeat a line, and seeds without a poem, with --form haiku."""
    poems, failed = [], 0
    for seed in range(1, seeds + 1):
        out = subprocess.run([cli, "-f", phrases, "-b", str(breadth), "--form", "haiku",
                              "-s", str(seed)], capture_output=True)
        if out.returncode != 0:
            failed += 1
            continue
        poems.append(tuple(l.rstrip("\r") for l in out.stdout.decode("utf-8", "replace").split("\n") if l))
    repeating = sum(1 for poem in poems if len(set(poem)) < len(poem))
    return len(set(poems)), repeating, failed


def waits_for_more(word):
    if word is None:
        return False
    surface, fields = word
    if len(fields) > 5 and fields[5] == "体言接続":
        return True
    if fields[0] == "助詞" and surface not in WAITING_PARTICLES:
        return False
    return any(fields[0] == pos and (sub is None or fields[1] == sub) for pos, sub in MID_PHRASE)


def measure(lines, source, rows):
    analysed = analyse(lines)
    words = [last_word(w) for w in analysed]
    mid = [w for w in words if waits_for_more(w)]
    hanging = [w for w in analysed if hangs(w)]
    hang_enders = collections.Counter(
        "、" if w[-1][1][1] == "読点" else last_word(w)[0] for w in hanging)
    particle = [w for w in analysed if begins_with_particle(w)]
    poems = [analysed[i:i + rows] for i in range(0, len(analysed), rows)]
    crowded = [word for word in map(crowding_word, poems) if word]
    enders = collections.Counter(w[0] for w in mid)
    long_lines = [line for line in lines if len(line) >= MIN_COPY]
    copied = [line for line in long_lines if source is not None and normalise(line) in source]
    ascii_lines = [line for line in lines if ASCII_OR_MARKUP.search(line)]
    percent = lambda part, whole: 100.0 * len(part) / max(len(whole), 1)
    over = [line for line in lines if len(line) > LONG_LINE]
    bare = [w for w in analysed if bare_number(w)]
    adnominal = [w for w in analysed if adnominal_end(w)]
    markup = [line for line in lines if MARKUP.search(line)]
    lengths = sorted(len(line) for line in lines) or [0]
    return {
        "mid": percent(mid, lines), "enders": enders.most_common(5),
        "copied": percent(copied, long_lines) if source is not None else None,
        "long": len(long_lines), "ascii": percent(ascii_lines, lines),
        "distinct": len(set(lines)), "lines": len(lines),
        "ending": collections.Counter(line[-3:] for line in lines).most_common(3),
        "hanging": percent(hanging, lines), "hang_enders": hang_enders.most_common(5),
        "particle": percent(particle, lines), "crowded": percent(crowded, poems),
        "crowders": collections.Counter(crowded).most_common(5),
        "over": percent(over, lines), "bare": percent(bare, lines),
        "markup": percent(markup, lines), "adnominal": percent(adnominal, lines),
        "median": lengths[len(lengths) // 2],
        "p95": lengths[min(len(lengths) - 1, len(lengths) * 95 // 100)],
    }


def measure_poems(args, source):
    with open(args.poems_file, encoding="utf-8") as f:
        poems = [p.split("\n") for p in f.read().strip("\n").split("\n\n")]
    # A generator that gave up on a poem leaves it short: the poems of the commonest length count.
    rows = collections.Counter(len(p) for p in poems).most_common(1)[0][0]
    poems = [p for p in poems if len(p) == rows]
    lines = [line for p in poems for line in p]
    m = measure(lines, source, rows)
    copied = "%.1f %% of %d" % (m["copied"], m["long"]) if m["copied"] is not None else "-"
    print("%d poems of %d lines: mid-phrase %.1f %%, copied(>=%d) %s, distinct %d of %d, "
          "hanging %.1f %%, particle %.1f %%, word x3 %.1f %%" %
          (len(poems), rows, m["mid"], MIN_COPY, copied, m["distinct"], m["lines"], m["hanging"],
           m["particle"], m["crowded"]))
    print("length median %d, 95 %% %d; >%d: %.1f %%; bare number: %.1f %%; markup: %.1f %%; "
          "adnominal end: %.1f %%" % (m["median"], m["p95"], LONG_LINE, m["over"], m["bare"],
                                      m["markup"], m["adnominal"]))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("texts", nargs="*", help="texts to build from and to look copies up in")
    parser.add_argument("--phrases", help="measure this phrase file instead of building one")
    parser.add_argument("--poems-file", help="measure these poems, separated by empty lines")
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "bin", "utahako-cli"))
    parser.add_argument("-b", "--breadth", type=int, action="append")
    parser.add_argument("-n", "--poems", type=int, default=POEMS, help="poems per breadth")
    parser.add_argument("-r", "--rows", type=int, default=ROWS, help="lines per poem")
    parser.add_argument("-s", "--seed", type=int, default=1)
    parser.add_argument("--show", type=int, default=0, help="print this many poem lines")
    parser.add_argument("--haiku-seeds", type=int, default=HAIKU_SEEDS,
                        help="seeds for --form haiku (0: none)")
    args = parser.parse_args()
    if not args.texts and not args.phrases and not args.poems_file:
        parser.error("give texts, --phrases or --poems-file")

    with tempfile.TemporaryDirectory() as temp:
        source = None
        if args.texts:
            plain = []
            for i, path in enumerate(args.texts):
                text = read_text(path)
                plain.append(text)
                if path.endswith(".gz"):
                    path = os.path.join(temp, "%d.txt" % i)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text)
                args.texts[i] = path
            source = normalise("\n".join(plain))
        if args.poems_file:
            measure_poems(args, source)
            return
        phrases = args.phrases
        if not phrases:
            phrases = os.path.join(temp, "phrase_m")
            built = subprocess.run([args.cli, "build", "--utf8", *args.texts, "-o", phrases],
                                   capture_output=True)
            sys.stderr.write(built.stderr.decode("utf-8", "replace"))
            if built.returncode != 0:
                sys.exit(built.returncode)
        print("breadth  mid-phrase  copied(>=%d)  ascii  distinct     hanging  particle  word x3"
              % MIN_COPY)
        for breadth in args.breadth or [2]:
            lines = make_poems(args.cli, phrases, breadth, args.seed, args.rows, args.poems)
            m = measure(lines, source, args.rows)
            copied = "%5.1f %% of %4d" % (m["copied"], m["long"]) if m["copied"] is not None else "      -      "
            print("%7d  %8.1f %%  %s  %4.1f %%  %4d of %d  %5.1f %%  %6.1f %%  %5.1f %%" %
                  (breadth, m["mid"], copied, m["ascii"], m["distinct"], m["lines"],
                   m["hanging"], m["particle"], m["crowded"]))
            print("         mid-phrase ends: %s; commonest ends: %s" %
                  (" ".join("%s %d" % e for e in m["enders"]) or "none",
                   " ".join("%s %d" % e for e in m["ending"])))
            print("         hanging ends: %s; words in three lines: %s" %
                  (" ".join("%s %d" % e for e in m["hang_enders"]) or "none",
                   " ".join("%s %d" % e for e in m["crowders"]) or "none"))
            print("         length median %d, 95 %% %d; >%d: %.1f %%; bare number: %.1f %%; "
                  "markup: %.1f %%; adnominal end: %.1f %%" %
                  (m["median"], m["p95"], LONG_LINE, m["over"], m["bare"], m["markup"],
                   m["adnominal"]))
            if args.haiku_seeds > 0:
                different, repeating, failed = haiku(args.cli, phrases, breadth, args.haiku_seeds)
                print("         haiku over %d seeds: %d different, %d repeat a line, %d failed" %
                      (args.haiku_seeds, different, repeating, failed))
            for line in lines[:args.show]:
                print("         | " + line)


if __name__ == "__main__":
    main()
