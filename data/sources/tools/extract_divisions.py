#!/usr/bin/env python3
"""Writes admin_divisions.tsv beside this folder: every province-, prefecture-
and county-level division of mainland China (National Bureau of Statistics
codes, 2023) with the short form a company name uses: the full name without
its kind (省, 市, 自治区, 自治州, 地区, 盟, 县, 区, 旗 ...) and without the
peoples an autonomous division is named for (延边朝鲜族自治州 -> 延边). A short
form of one character keeps its kind (沛县), as such names are written.

Run once by hand (Python 3 standard library only); its output is committed:

    python3 data/sources/tools/extract_divisions.py FOLDER

FOLDER holds the team's copy of the division lists (provinces.csv, cities.csv,
areas.csv; for the main checkout ../shared/reference/cn-admin-divisions).
"""

import csv
import os
import sys

from extract_unihan import OUT

# Longest first, so 自治县 goes before 县.
KINDS = ["特别行政区", "自治区", "自治州", "自治县", "自治旗", "新区", "林区", "特区", "地区",
         "省", "市", "盟", "旗", "县", "区"]

# The peoples in the names of autonomous divisions, without 族.
PEOPLES = ["蒙古", "回", "藏", "维吾尔", "苗", "彝", "壮", "布依", "朝鲜", "满", "侗", "瑶", "白",
           "土家", "哈尼", "哈萨克", "傣", "黎", "傈僳", "佤", "畲", "高山", "拉祜", "水", "东乡",
           "纳西", "景颇", "柯尔克孜", "土", "达斡尔", "仫佬", "羌", "布朗", "撒拉", "毛南", "仡佬",
           "锡伯", "阿昌", "普米", "塔吉克", "怒", "乌孜别克", "俄罗斯", "鄂温克", "德昂", "保安",
           "裕固", "京", "塔塔尔", "独龙", "鄂伦春", "赫哲", "门巴", "珞巴", "基诺", "各"]


def short_form(name):
    rest = name
    for kind in KINDS:
        if rest.endswith(kind) and len(rest) > len(kind):
            rest = rest[: -len(kind)]
            break
    if "自治" in name:
        if rest.endswith("族"):
            rest = rest[:-1]
        # Cut before the first people named after the place itself.
        cut = len(rest)
        for people in PEOPLES:
            at = rest.find(people, 2)
            if 0 <= at < cut:
                cut = at
        rest = rest[:cut]
    return rest if len(rest) >= 2 else name


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: extract_divisions.py FOLDER")
    folder = sys.argv[1]
    rows = []
    for file, level in (("provinces.csv", "省级"), ("cities.csv", "地级"), ("areas.csv", "县级")):
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            for record in csv.DictReader(f):
                name = record["name"]
                if name in ("市辖区", "县", "省直辖县级行政区划", "自治区直辖县级行政区划"):
                    continue
                rows.append((short_form(name), name, level, record["code"]))
    with open(os.path.join(OUT, "admin_divisions.tsv"), "w", encoding="utf-8") as f:
        f.write("# short form, full name, level, statistical code: county-level and higher\n"
                "# divisions of mainland China, National Bureau of Statistics 2023\n")
        for row in rows:
            f.write("\t".join(row) + "\n")
    print("%d divisions, %d distinct short forms" % (len(rows), len({r[0] for r in rows})))


if __name__ == "__main__":
    main()
