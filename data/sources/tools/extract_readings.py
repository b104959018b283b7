#!/usr/bin/env python3
"""Writes han_readings.tsv beside this folder: for every CJK ideograph GBK
encodes, its Mandarin readings with tone marks, the common one first: the
kMandarin values, then the further readings of the two modern dictionaries
(kXHC1983, kTGHZ2013), each once; a character neither of them holds takes the
further readings of kHanyuPinyin instead. A
compatibility ideograph (郎 U+F92C) takes the readings of the ideograph it
decomposes to. The name checks use them for pinyin, 平仄 and homophones.

Run once by hand (Python 3 standard library only); its output is committed:

    python3 data/sources/tools/extract_readings.py

Input (Debian package unicode-data):
    /usr/share/unicode/Unihan_Readings.txt.bz2   kMandarin, kXHC1983, kTGHZ2013,
                                                 kHanyuPinyin
"""

import os
import unicodedata

from extract_unihan import OUT, gbk_ideographs, read_unihan


def readings_of(entry):
    found = []

    def add(field):
        for group in entry.get(field, "").split():
            _, _, values = group.rpartition(":")
            for value in values.split(","):
                if value and value not in found:
                    found.append(value)

    add("kMandarin")
    # The two modern dictionaries give the readings in use today (长 cháng
    # beside kMandarin's zhǎng); the great dictionary's often archaic ones
    # only serve characters the modern ones lack.
    add("kXHC1983")
    add("kTGHZ2013")
    if "kXHC1983" not in entry and "kTGHZ2013" not in entry:
        add("kHanyuPinyin")
    return found


def main():
    table = read_unihan("Unihan_Readings.txt.bz2", {"kMandarin", "kXHC1983", "kTGHZ2013",
                                                    "kHanyuPinyin"})
    rows = []
    unread = []
    for cp in gbk_ideographs():
        ch = chr(cp)
        found = readings_of(table.get(cp, {}))
        canonical = unicodedata.normalize("NFD", ch)
        if not found and len(canonical) == 1 and canonical != ch:
            found = readings_of(table.get(ord(canonical), {}))
        if not found:
            unread.append(ch)
            continue
        rows.append((ch, found))
    with open(os.path.join(OUT, "han_readings.tsv"), "w", encoding="utf-8") as f:
        f.write("# character, Mandarin readings with tone marks separated by blanks: Unihan\n"
                "# kMandarin first, then kXHC1983 and kTGHZ2013 (else kHanyuPinyin)\n")
        for ch, found in rows:
            f.write("%s\t%s\n" % (ch, " ".join(found)))
    polyphones = sum(1 for _, found in rows if len(found) > 1)
    print("%d characters with readings, %d of them with more than one; %d without (%s)"
          % (len(rows), polyphones, len(unread), "".join(unread)))


if __name__ == "__main__":
    main()
