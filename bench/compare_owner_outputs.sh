#!/usr/bin/env bash
# Compares what two velmora-cli builds print for owners typed without a
# birthplace: the pillars of 20,000 random births (`pillars -`), the bazi and
# the analysis report of 50 random owners (solar and lunar dates), and the
# missing elements `suggest` prints for them (its rows are random draws).
# Prints the differing lines; exits 1 when any differ.
#
#   bench/compare_owner_outputs.sh OLD/velmora-cli NEW/velmora-cli
set -uo pipefail
old=$1 new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  srand(20261213)
  split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
  for (i = 0; i < 20000; i++) {
    y = 1901 + int(rand() * 199); m = 1 + int(rand() * 12); d = 1 + int(rand() * days[m])
    printf "%d-%d-%d %d:%d %s\n", y, m, d, int(rand() * 24), int(rand() * 60), rand() < 0.5 ? "男" : "女"
  }
}' > "$work/births"

status=0
"$old" pillars - < "$work/births" > "$work/pillars.old" 2>&1
"$new" pillars - < "$work/births" > "$work/pillars.new" 2>&1
if ! diff "$work/pillars.old" "$work/pillars.new"; then status=1; fi
echo "pillars: $(wc -l < "$work/pillars.new") lines compared"

# 50 owners: surname given sex calendar date hour minute
awk 'BEGIN {
  srand(31)
  split("张 李 王 赵 陈 刘 杨 黄 周 吴", s, " "); split("三 小明 伟 敏 强 洋 光 河 云 海", g, " ")
  for (i = 0; i < 50; i++) {
    lunar = rand() < 0.3
    y = 1901 + int(rand() * 198); m = 1 + int(rand() * 12); d = 1 + int(rand() * (lunar ? 29 : 28))
    printf "%s %s %s %s %d-%d-%d %d %d\n", s[1 + int(rand() * 10)], g[1 + int(rand() * 10)],
      rand() < 0.5 ? "男" : "女", lunar ? "lunar" : "solar", y, m, d, int(rand() * 24), int(rand() * 60)
  }
}' > "$work/owners"

reports=0
while read -r surname given sex cal date hour minute; do
  owner=(--surname "$surname" --given "$given" --sex "$sex" --calendar "$cal" --date "$date"
         --hour "$hour" --minute "$minute")
  for cmd in "bazi" "analyze --body 九万 --suffix 科技" "suggest"; do
    # shellcheck disable=SC2206
    c=($cmd)
    "$old" "${c[@]}" "${owner[@]}" > "$work/a" 2>&1; echo "exit $?" >> "$work/a"
    "$new" "${c[@]}" "${owner[@]}" > "$work/b" 2>&1; echo "exit $?" >> "$work/b"
    if [ "${c[0]}" = suggest ]; then
      grep -v $'\t' "$work/a" > "$work/a2"; grep -v $'\t' "$work/b" > "$work/b2"
      mv "$work/a2" "$work/a"; mv "$work/b2" "$work/b"
    fi
    if ! diff "$work/a" "$work/b"; then echo "^ ${c[0]} ${owner[*]}"; status=1; fi
    reports=$((reports + 1))
  done
done < "$work/owners"
echo "owners: $reports outputs compared (bazi, analyze, suggest's missing elements)"
exit $status
