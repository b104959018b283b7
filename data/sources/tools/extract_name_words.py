#!/usr/bin/env python3
"""Writes the word material of company-name bodies beside this folder:

    name_words.tsv  two-character words for a 字号: word, plausibility weight 1..9
    name_ends.tsv   characters that complete a word into three: character,
                    side (lead = in front, trail = after), weight 1..3

Run once by hand (Python 3 standard library); its output is committed:

    python3 data/sources/tools/extract_name_words.py

Inputs: jieba's dict.txt (Debian package python3-jieba, MIT licence: one word
a line with its frequency and part-of-speech tag), our character pool
cyzi.txt and our rules name_word_rules.txt (skip, keep, lead and trail lists).

A word is taken when it has two different characters, both in the pool, is
not listed under skip, is no transliteration (a noun with a character such as
奥 格 迪 诺), and its tag marks a noun, proper noun, adjective or
similar word (n nz a z b vn an ad d i l); verbs, names of persons and places,
time words, numerals and abbreviations are left out unless listed under keep.
Its weight starts from its tag (proper nouns and adjectives read most like a
字号), gains a point for a word in real use and one more for a middling
frequency of a proper noun, loses one for a very frequent adjective or noun
(everyday vocabulary, not names), and gains a
point when it ends in a character that commonly ends a 字号. Plain nouns that
end up with the lowest weights are left out.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "..")
DICT = "/usr/lib/python3/dist-packages/jieba/dict.txt"

TAG_WEIGHT = {"nz": 5, "a": 4, "z": 4, "b": 3, "n": 3, "vn": 3, "an": 3, "i": 3, "l": 3,
              "ad": 2, "d": 2}
KEEP_WEIGHT = 7
# Tags of words that describe (adjectives, adverbs, states): 清朗丰 and
# 宏伟新颖 read badly, so such a word takes no third character and does not
# stand second in four.
DESCRIBING = {"a", "z", "b", "ad", "d", "an"}
# Characters of sound transliterations (奥创, 扬基, 赛格, 迪安 ...): a proper or
# common noun holding one reads as a foreign name, not as a 字号.
FOREIGN = set("奥格迪诺莱维赛亚朗基恩")


def read_words(path):
    """Blank-separated words of a file, '#' lines skipped."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            yield from line.split()


def read_rules(path):
    rules = {"skip:": set(), "keep:": [], "lead:": {}, "trail:": {}}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or line.startswith("#"):
                continue
            kind = words[0]
            if kind not in rules:
                sys.exit("%s:%d: unknown line %r" % (path, number, line.strip()))
            for word in words[1:]:
                if kind == "skip:":
                    rules[kind].add(word)
                elif kind == "keep:":
                    rules[kind].append(word)
                else:
                    char, _, weight = word.partition(":")
                    if len(char) != 1 or weight not in ("1", "2", "3"):
                        sys.exit("%s:%d: %r is not CHAR:1..3" % (path, number, word))
                    rules[kind].setdefault(char, int(weight))
    return rules


def weight_of(tag, freq, word, trails):
    weight = TAG_WEIGHT[tag]
    if freq >= 20:
        weight += 1
    if 50 <= freq <= 5000 and tag in ("nz", "z"):
        weight += 1
    if freq > 2000 and tag in ("a", "n"):
        weight -= 1  # everyday vocabulary
    if trails.get(word[1], 0) >= 3:
        weight += 1
    return min(weight, 9)


def main():
    pool = set(read_words(os.path.join(SOURCES, "cyzi.txt")))
    rules = read_rules(os.path.join(SOURCES, "name_word_rules.txt"))
    words = {}
    with open(DICT, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3:
                continue
            word, freq, tag = parts[0], int(parts[1]), parts[2]
            if (len(word) != 2 or word[0] == word[1] or word[0] not in pool
                    or word[1] not in pool or word in rules["skip:"] or tag not in TAG_WEIGHT):
                continue
            if tag in ("nz", "n") and (word[0] in FOREIGN or word[1] in FOREIGN):
                continue
            weight = weight_of(tag, freq, word, rules["trail:"])
            if tag == "n" and weight <= 3:
                continue  # a plain noun of little use: vocabulary, not a name
            words[word] = (weight, "a" if tag in DESCRIBING else "n")
    for word in rules["keep:"]:
        if len(word) != 2 or word[0] not in pool or word[1] not in pool:
            sys.exit("keep: %s needs two characters of the pool" % word)
        if word not in rules["skip:"]:
            words[word] = (max(words.get(word, (0, "n"))[0], KEEP_WEIGHT), "n")

    with open(os.path.join(SOURCES, "name_words.tsv"), "w", encoding="utf-8") as out:
        out.write("# Two-character words for company-name bodies: word, weight 1..9, kind\n")
        out.write("# (n: names a thing and takes a third character or stands second in\n")
        out.write("# four; a: describes, and stands alone or first).\n")
        out.write("# Written by tools/extract_name_words.py from jieba's dict.txt (MIT).\n")
        for word, (weight, kind) in sorted(words.items(), key=lambda item: (-item[1][0], item[0])):
            out.write("%s\t%d\t%s\n" % (word, weight, kind))
    with open(os.path.join(SOURCES, "name_ends.tsv"), "w", encoding="utf-8") as out:
        out.write("# Characters that complete a word into a three-character body:\n")
        out.write("# character, side (lead in front, trail after), weight 1..3.\n")
        out.write("# Written by tools/extract_name_words.py from name_word_rules.txt.\n")
        for side in ("lead", "trail"):
            for char, weight in rules[side + ":"].items():
                out.write("%s\t%s\t%d\n" % (char, side, weight))
    print("%d words, %d leading and %d trailing characters"
          % (len(words), len(rules["lead:"]), len(rules["trail:"])))


if __name__ == "__main__":
    main()
