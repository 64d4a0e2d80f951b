#!/usr/bin/env python3
"""Writes cp932.txt, the code page 932 reading that the decoder must give on every system.

Run once, on Debian, with glibc's iconv: python3 make_cp932_table.py > cp932.txt

The readings are glibc's, which agree with Windows' MultiByteToWideChar(932,
MB_ERR_INVALID_CHARS) on every pair, with Windows' own readings of the single bytes that glibc
refuses: 0x80 is U+0080, and 0xA0, 0xFD, 0xFE and 0xFF are U+F8F0 to U+F8F3.

Format: a line "S" for the single bytes 00 to FF, then one line per lead byte for its pairs
with the trail bytes 00 to FF. Each line lists 256 entries: a hexadecimal code point; "H+N",
the code point H followed by the N next ones; "L", a lead byte (single bytes only); "-" and
"-N", one and N entries that are refused.
"""

import ctypes
import ctypes.util

WINDOWS_SINGLES = {0x80: 0x0080, 0xA0: 0xF8F0, 0xFD: 0xF8F1, 0xFE: 0xF8F2, 0xFF: 0xF8F3}
EINVAL = 22

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                       ctypes.POINTER(ctypes.c_size_t)]
handle = libc.iconv_open(b"UTF-32LE", b"CP932")


def convert(data):
    """The one code point iconv makes of data, None when it refuses, "L" when cut off."""
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(16)
    inp, inleft = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(len(data))
    out, outleft = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    libc.iconv(handle, None, None, None, None)
    result = libc.iconv(handle, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(out),
                        ctypes.byref(outleft))
    if result == ctypes.c_size_t(-1).value:
        return "L" if ctypes.get_errno() == EINVAL and len(data) == 1 else None
    produced = target.raw[:16 - outleft.value]
    return int.from_bytes(produced, "little") if len(produced) == 4 else None


def line(entries):
    words = []
    i = 0
    while i < len(entries):
        entry = entries[i]
        run = 1
        if entry is None or entry == "L":
            while i + run < len(entries) and entries[i + run] == entry:
                run += 1
            if entry is None:
                words.append("-" if run == 1 else "-%d" % run)
            else:
                words.extend(["L"] * run)
        else:
            while (i + run < len(entries) and isinstance(entries[i + run], int)
                   and entries[i + run] == entry + run):
                run += 1
            words.append("%X" % entry if run == 1 else "%X+%d" % (entry, run - 1))
        i += run
    return " ".join(words)


singles = [convert(bytes([b])) for b in range(256)]
for byte, code in WINDOWS_SINGLES.items():
    singles[byte] = code
print("S " + line(singles))
for lead in range(256):
    if singles[lead] == "L":
        print("%02X %s" % (lead, line([convert(bytes([lead, t])) for t in range(256)])))
