#!/usr/bin/env python3
"""Renders the poem page of utahako-cli in headless Chromium and checks its layout there.

    poem_page_render.py CLI PHRASE_FILE OUT_DIR [--chromium PATH]
    poem_page_render.py --shot PNG WIDTHxHEIGHT CLI [ARGUMENT...]

The second form only photographs the page that CLI ARGUMENT... --format html writes.

Talks to Chromium over its DevTools pipe (file descriptors 3 and 4, one JSON message ending in
NUL each), so that nothing but Chromium and the standard library is needed. Exits 77, which
CTest counts as skipped, only when Chromium is missing or cannot start here.
"""

import argparse
import base64
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
WIDTH, HEIGHT = 1000, 760


class Skip(Exception):
    pass


class Failure(Exception):
    pass


class Chromium:
    def __init__(self, program, profile, width=WIDTH, height=HEIGHT):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        arguments = [
            program, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + profile,
            "--no-first-run", "--no-default-browser-check", "--disable-gpu",
            "--disable-extensions", "--disable-background-networking", "--disable-sync",
            "--hide-scrollbars", "--force-device-scale-factor=1", "--lang=ja-JP",
            "--window-size=%d,%d" % (width, height),
        ]
        if os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox; the page is our own.
            arguments.append("--no-sandbox")

        def descriptors():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        self.stderr = tempfile.TemporaryFile()
        try:
            self.process = subprocess.Popen(arguments, pass_fds=(3, 4), preexec_fn=descriptors,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=self.stderr)
        except OSError as error:
            raise Skip("chromium cannot be started: %s" % error)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.size = (width, height)
        try:
            self.send("Browser.getVersion", timeout=30)
        except Failure as error:
            raise Skip("chromium does not answer on its DevTools pipe (%s); its errors:\n%s"
                       % (error, self.errors()))

    def errors(self):
        self.stderr.seek(0)
        return self.stderr.read().decode("utf-8", "replace")[-2000:]

    def receive(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("no answer in time")
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise Failure("chromium closed its pipe")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self.receive(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise Failure("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def wait_for(self, method, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    return self.events.pop(i)
            self.events.append(self.receive(deadline))

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except Failure:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)


# Measured in the page: each poem's box, its lines' boxes and texts, the footer, the fonts asked
# for, and everything that could run or load.
MEASURE = r"""
(async () => {
  await document.fonts.ready;
  // Where a line goes on in the next column, as offsets in its text, and where the page lets it
  // (its <wbr>s, between phrases).
  const columnBreaks = (p) => {
    const allowed = [];
    const starts = [];
    let offset = 0;
    let column = null;
    const walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.ELEMENT_NODE) {
        if (node.localName === "wbr") allowed.push(offset);
        continue;
      }
      for (let i = 0; i < node.data.length; ++i) {
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const r = range.getBoundingClientRect();
        if (column !== null && r.right < column - 1) starts.push(offset + i);
        column = r.right;
      }
      offset += node.data.length;
    }
    return {text: p.textContent, allowed, starts};
  };
  const box = (e) => { const r = e.getBoundingClientRect();
    return {left: r.left, right: r.right, top: r.top, bottom: r.bottom,
            width: r.width, height: r.height}; };
  const poems = [...document.querySelectorAll("article.poem")].map((a) => ({
    box: box(a),
    writingMode: getComputedStyle(a).writingMode,
    fontFamily: getComputedStyle(a).fontFamily,
    lines: [...a.querySelectorAll("p")].map((p) => ({box: box(p), text: p.textContent})),
  }));
  const footer = document.querySelector("footer");
  return JSON.stringify({
    poems,
    footer: footer ? {box: box(footer), text: footer.textContent.trim(),
                      fontSize: parseFloat(getComputedStyle(footer).fontSize)} : null,
    poemFontSize: poems.length ? parseFloat(getComputedStyle(
        document.querySelector("article.poem")).fontSize) : 0,
    numbers: [...document.querySelectorAll("article.poem .tcy")].map((n) => ({
      box: box(n), text: n.textContent})),
    title: document.title,
    lang: document.documentElement.lang,
    active: document.querySelectorAll(
        "script, link, img, iframe, object, embed, video, audio, source, form, base").length,
    handlers: [...document.querySelectorAll("*")].filter(
        (e) => [...e.attributes].some((a) => a.name.startsWith("on"))).length,
    scrollWidth: document.documentElement.scrollWidth,
    viewWidth: innerWidth,
    breaks: [...document.querySelectorAll("article.poem p")].map(columnBreaks),
  });
})()
"""


def render(browser, page, screenshot=None):
    target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = browser.send("Target.attachToTarget",
                           {"targetId": target, "flatten": True})["sessionId"]
    try:
        browser.send("Page.enable", session=session)
        browser.send("Network.enable", session=session)
        browser.send("DOM.enable", session=session)
        browser.send("CSS.enable", session=session)
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": browser.size[0], "height": browser.size[1], "deviceScaleFactor": 1,
                      "mobile": False}, session=session)
        browser.events.clear()
        browser.send("Page.navigate", {"url": "file://" + os.path.abspath(page)}, session=session)
        browser.wait_for("Page.loadEventFired")
        result = browser.send("Runtime.evaluate", {"expression": MEASURE, "awaitPromise": True,
                                                   "returnByValue": True}, session=session)
        if "exceptionDetails" in result:
            raise Failure("measuring the page failed: %s" % result["exceptionDetails"])
        layout = json.loads(result["result"]["value"])
        # Everything the page asked the network for, besides itself.
        layout["requests"] = [e["params"]["request"]["url"] for e in browser.events
                              if e.get("method") == "Network.requestWillBeSent"
                              and e["params"]["request"]["url"] != "file://" +
                              os.path.abspath(page)]
        # The faces the text was really drawn in, not the ones asked for.
        root = browser.send("DOM.getDocument", session=session)["root"]["nodeId"]
        poem = browser.send("DOM.querySelector", {"nodeId": root, "selector": "article.poem p"},
                            session=session)["nodeId"]
        layout["fontsUsed"] = [f["familyName"] for f in browser.send(
            "CSS.getPlatformFontsForNode", {"nodeId": poem}, session=session)["fonts"]] \
            if poem else []
        if screenshot:
            shot = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)
            with open(screenshot, "wb") as out:
                out.write(base64.b64decode(shot["data"]))
        return layout
    finally:
        browser.send("Target.closeTarget", {"targetId": target})


def run_cli(cli, arguments, cwd=None):
    done = subprocess.run([cli] + arguments, capture_output=True, cwd=cwd, timeout=60)
    if done.returncode != 0:
        raise Failure("%s %s exited %d: %s" % (cli, " ".join(arguments), done.returncode,
                                               done.stderr.decode("utf-8", "replace")))
    return done.stdout


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        if not condition:
            self.failures.append(what)
        return condition


def check_vertical(checks, name, layout, poems_text, tall):
    """Every poem's lines columns from right to left, its texts the poem's own, and, for tall,
    its box taller than wide."""
    checks.expect(len(layout["poems"]) == len(poems_text),
                  "%s: %d poems on the page, %d made" % (name, len(layout["poems"]),
                                                         len(poems_text)))
    for index, (poem, text) in enumerate(zip(layout["poems"], poems_text)):
        where = "%s, poem %d" % (name, index + 1)
        checks.expect(poem["writingMode"] == "vertical-rl",
                      "%s: writing mode %s" % (where, poem["writingMode"]))
        box = poem["box"]
        checks.expect(box["height"] > box["width"] > 0 or not tall,
                      "%s: the box is %.0f wide and %.0f high" % (where, box["width"],
                                                                   box["height"]))
        lines = poem["lines"]
        checks.expect([line["text"] for line in lines] == text,
                      "%s: the lines read %r, the poem is %r" % (where,
                                                                 [l["text"] for l in lines], text))
        for before, after in zip(lines, lines[1:]):
            checks.expect(after["box"]["right"] <= before["box"]["left"] + 0.5,
                          "%s: %r does not stand left of %r" % (where, after["text"],
                                                                before["text"]))
            checks.expect(abs(after["box"]["top"] - before["box"]["top"]) < 0.5,
                          "%s: %r and %r do not start at one height" % (where, after["text"],
                                                                        before["text"]))
        for line in lines:
            checks.expect(line["box"]["height"] > line["box"]["width"] or not line["text"]
                          or len(line["text"]) < 2,
                          "%s: %r is not a column" % (where, line["text"]))
            checks.expect(box["left"] - 0.5 <= line["box"]["left"]
                          and line["box"]["right"] <= box["right"] + 0.5,
                          "%s: %r leaves its poem's box" % (where, line["text"]))
    checks.expect(layout["active"] == 0 and layout["handlers"] == 0,
                  "%s: %d elements that run or load, %d event handlers" % (
                      name, layout["active"], layout["handlers"]))
    checks.expect(layout["requests"] == [], "%s: the page asked for %r" % (name,
                                                                           layout["requests"]))
    checks.expect(layout["lang"] == "ja", "%s: language %r" % (name, layout["lang"]))
    footer = layout["footer"]
    if checks.expect(footer is not None, "%s: no footer" % name):
        checks.expect(all(footer["box"]["top"] >= p["box"]["bottom"] for p in layout["poems"]),
                      "%s: the footer is not below the poems" % name)
        checks.expect(footer["fontSize"] < layout["poemFontSize"] * 0.6,
                      "%s: the footer's letters are not quiet beside the poem's" % name)
        checks.expect(footer["box"]["bottom"] <= HEIGHT or len(layout["poems"]) > 1,
                      "%s: the footer of one poem is below the window" % name)
    # A short number stands upright in one character's square.
    for number in layout["numbers"]:
        # Turned on its side, two digits and their spacing take well over one character's height.
        checks.expect(number["box"]["height"] < layout["poemFontSize"] * 1.15,
                      "%s: %r is not set upright (%.0f wide, %.0f high)" % (
                          name, number["text"], number["box"]["width"], number["box"]["height"]))


def check_breaks(checks, name, layout, want_breaks):
    """A line goes on in the next column only where a phrase ends; want_breaks: at least one
    line of the page is long enough to need it."""
    broken = 0
    for line in layout["breaks"]:
        if not line["allowed"] and not line["starts"]:
            continue
        broken += 1 if line["starts"] else 0
        for at in line["starts"]:
            checks.expect(at in line["allowed"],
                          "%s: %r goes on in the next column inside a phrase: %r | %r" % (
                              name, line["text"], line["text"][:at], line["text"][at:]))
    checks.expect(broken > 0 or not want_breaks,
                  "%s: no line was long enough to go on in the next column" % name)


def poem_lines(text):
    return text.decode("utf-8").split("\n")[:-1]


def check_png(checks, path):
    with open(path, "rb") as shot:
        head = shot.read(24)
    if checks.expect(head[:8] == b"\x89PNG\r\n\x1a\n", "the screenshot is no PNG"):
        width, height = struct.unpack(">II", head[16:24])
        checks.expect((width, height) == (WIDTH, HEIGHT),
                      "the screenshot is %dx%d" % (width, height))


def find_chromium(given=None):
    program = given or shutil.which("chromium") or shutil.which("chromium-browser")
    if not program:
        raise Skip("chromium is not installed (Debian's package chromium)")
    return program


def shoot(arguments):
    png, size, cli = arguments[:3]
    width, height = (int(n) for n in size.split("x"))
    with tempfile.TemporaryDirectory() as work:
        page = os.path.join(work, "page.html")
        with open(page, "wb") as out:
            out.write(run_cli(os.path.abspath(cli), arguments[3:] + ["--format", "html"]))
        browser = Chromium(find_chromium(), os.path.join(work, "profile"), width, height)
        try:
            render(browser, page, png)
        finally:
            browser.close()
    return 0


def main():
    if sys.argv[1:2] == ["--shot"]:
        return shoot(sys.argv[2:])
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("phrases")
    parser.add_argument("out")
    parser.add_argument("--chromium", default=None)
    options = parser.parse_args()

    program = find_chromium(options.chromium)
    os.makedirs(options.out, exist_ok=True)
    cli = os.path.abspath(options.cli)
    checks = Checks()

    # A phrase file whose phrases are markup, references and quotes, and numbers to stand
    # upright: the page must show them as the text output writes them.
    odd = os.path.join(options.out, "odd_phrase_m")
    with open(odd, "wb") as out:
        out.write("EOS <b>春の 「&amp;」 '月' 12時の\r\n<b>春の </p><script>x()</script> EOS\r\n"
                  "</p><script>x()</script> 12時の EOS\r\n12時の 2026年 EOS\r\n"
                  "「&amp;」 \"夜\"<!-- EOS\r\n\"夜\"<!-- EOS\r\n'月' 7月の EOS\r\n"
                  "7月の EOS\r\n2026年 EOS\r\n".encode("cp932"))

    # Characters that code page 932 lacks, for a page written in it.
    beyond = os.path.join(options.out, "beyond_cp932_phrase_m")
    with open(beyond, "wb") as out:
        out.write("EOS 春の 𠮷野家の\r\n春の 𠮷野家の 夜 EOS\r\n𠮷野家の 😀 夜 EOS\r\n"
                  "😀 夜 EOS\r\n夜 EOS\r\n".encode("utf-8"))

    # Long words one after the other, so that lines run far beyond a column of the page.
    words = ["ファイルシステムの", "パッケージマネージャーが", "インストールプロセスを",
             "ディストリビューションに", "コンフィギュレーションファイルと", "ドキュメンテーションで"]
    long_words = os.path.join(options.out, "long_words_phrase_m")
    with open(long_words, "wb") as out:
        lines = ["EOS " + " ".join(words)]
        for i, word in enumerate(words):
            lines.append(" ".join([word] + words[i + 1:] + words[:i] + ["EOS"]))
        out.write("\r\n".join(lines).encode("cp932"))

    # Name, phrase file, options, poems, whether each poem is taller than wide, and what only
    # the page is made with.
    cases = [
        ("one poem", options.phrases, ["-r", "6", "-s", "20261220"], 1, True, []),
        ("three poems", options.phrases, ["-r", "4", "-b", "6", "-s", "7", "-n", "3"], 3, True,
         []),
        # Many short lines make a wide poem; its columns must still run right to left.
        ("markup in the phrases", odd, ["-r", "8", "-b", "10", "-s", "3"], 1, False, []),
        ("code page 932", beyond, ["-r", "5", "-b", "10", "-s", "11"], 1, False,
         ["--encoding", "cp932"]),
        ("long lines", long_words, ["-r", "2", "-b", "10", "--min", "3", "--max", "4", "-s", "5"],
         1, False, []),
    ]
    with tempfile.TemporaryDirectory() as profile:
        browser = Chromium(program, profile)
        try:
            for index, (name, phrases, arguments, count, tall, page_only) in enumerate(cases):
                arguments = ["-f", phrases] + arguments
                text = run_cli(cli, arguments)
                # -n puts an empty line between poems of several lines.
                poems = [p.split("\n") for p in text.decode("utf-8").rstrip("\n").split("\n\n")]
                checks.expect(len(poems) == count, "%s: the text holds %d poems" % (name,
                                                                                    len(poems)))
                page = os.path.join(options.out, "poem_page_%d.html" % (index + 1))
                with open(page, "wb") as out:
                    out.write(run_cli(cli, arguments + ["--format", "html"] + page_only))
                shot = os.path.join(options.out, "poem_page_%d.png" % (index + 1))
                layout = render(browser, page, shot)
                check_vertical(checks, name, layout, poems, tall)
                check_breaks(checks, name, layout, name == "long lines")
                check_png(checks, shot)
                checks.expect(any("Serif" in f or "Mincho" in f or "明朝" in f
                                  for f in layout["fontsUsed"]),
                              "%s: the poem is drawn in %r, no serif face" % (name,
                                                                             layout["fontsUsed"]))
                seed = arguments[arguments.index("-s") + 1]
                checks.expect("種 " + seed in (layout["footer"] or {}).get("text", ""),
                              "%s: the footer does not give the seed %s" % (name, seed))
                # A title gives the first 40 characters of a long first line.
                title = poems[0][0] if len(poems[0][0]) <= 40 else poems[0][0][:40] + "…"
                checks.expect(layout["title"] == title + " ・ ウタハコ",
                              "%s: title %r" % (name, layout["title"]))
                if count > 1:
                    boxes = [p["box"] for p in layout["poems"]]
                    for before, after in zip(boxes, boxes[1:]):
                        checks.expect(after["right"] <= before["left"] or
                                      after["top"] >= before["bottom"],
                                      "%s: a poem stands neither left of nor below the one "
                                      "before it" % name)
                    checks.expect(layout["scrollWidth"] <= layout["viewWidth"],
                                  "%s: the page is wider than the window" % name)
        finally:
            browser.close()

    for failure in checks.failures:
        print("FAILED: " + failure)
    if checks.failures:
        return 1
    print("The poem pages stand in vertical writing, right to left (%d pages)" % len(cases))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Skip as reason:
        print("SKIPPED: %s" % reason)
        sys.exit(SKIP)
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
