#!/usr/bin/env bash
# Compares what two velmora-cli builds print for owners typed without a
# birthplace: the pillars of 20,000 random births (`pillars -`), the bazi and
# the analysis report of 50 random owners born in the past (solar and lunar
# dates), and the missing elements `suggest` prints for them (its rows are
# random draws).
# Prints the differing lines; exits 1 when any differ.
#
#   bench/compare_owner_outputs.sh OLD/velmora-cli NEW/velmora-cli
set -uo pipefail
old=$1 new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/random_births.sh"
random_births 20261213 20000 2099 24 > "$work/births"

status=0
"$old" pillars - < "$work/births" > "$work/pillars.old" 2>&1
"$new" pillars - < "$work/births" > "$work/pillars.new" 2>&1
if ! diff "$work/pillars.old" "$work/pillars.new"; then status=1; fi
echo "pillars: $(wc -l < "$work/pillars.new") lines compared"

# 50 owners born in the past (the owner commands refuse a later birth).
random_owners 31 50 "$(past_birth_year)" > "$work/owners"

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
