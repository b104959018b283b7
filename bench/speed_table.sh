#!/usr/bin/env bash
# The speed table: each row as a ratio against its reference, with min,
# median and max.
#
#   desktop start     velmora against an empty 800x590 window (bench_empty_window),
#                     both to their mapped window on a private Xvfb display
#   jieqi, almanac    whole velmora-cli processes (a year's solar terms; the
#                     almanac of every day of a year) against velmora-cli --version
#   suggest           whole velmora-cli processes, one candidate search of each
#                     shape (lengths 2, 3 and 4, free or with a fixed character),
#                     against velmora-cli --version, with the search's peak
#                     memory (maximum resident set) beside it
#   in-process rows   Google Benchmark repetitions, against the row's target:
#                     ComputeFourPillars 0.3 us, an almanac day in a batch 1 us
#                     (days far apart, each looked up alone; beside it the same
#                     days' stored records read alone, the floor of a look-up;
#                     and days one after another, read ahead), a year's solar
#                     terms 20 us
#
# Whole-process rows run their two commands in turn (A B A B ...), so the
# ratio of each pair holds when the machine's speed drifts.
#
#   bench/speed_table.sh [BUILD_BIN] [RUNS] [ROWS]
#     default build/bin, 15 runs, every row; ROWS picks rows by a word of
#     their label (e.g. suggest) and skips the desktop unless it names it
set -euo pipefail
bin=${1:-build/bin} runs=${2:-15} rows=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# min, median and max of the numbers on standard input, one a line.
spread() {
  sort -g | awk '{a[NR] = $1} END {printf "%.3g / %.3g / %.3g", a[1], a[int((NR + 1) / 2)], a[NR]}'
}

# Seconds of one run of a command, standard output thrown away.
run_time() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  echo "$EPOCHREALTIME - $start" | bc -l
}

# A whole-process row: RUNS pairs of COMMAND and REFERENCE in turn.
process_row() {
  local label=$1 input=$2
  shift 2
  local split
  for ((split = 1; split <= $#; split++)); do [[ ${!split} == -- ]] && break; done
  local command=("${@:1:split-1}") reference=("${@:split+1}")
  : > "$work/ratios"
  : > "$work/times"
  for ((i = 0; i < runs + 1; i++)); do
    local a b
    a=$(run_time "${command[@]}" < "$input")
    b=$(run_time "${reference[@]}" < "$input")
    ((i == 0)) && continue  # the warm-up pair
    echo "$a / $b" | bc -l >> "$work/ratios"
    echo "$a" >> "$work/times"
  done
  printf '%-46s %s x   (%s ms)%s\n' "$label" "$(spread < "$work/ratios")" \
    "$(awk '{print $1 * 1000}' "$work/times" | spread)" "${peak:-}"
}

# Whether the row LABEL is asked for.
wanted() { [[ -z $rows || $1 == *"$rows"* ]]; }

# An in-process row: the benchmark's repetitions in ns, against the target.
benchmark_row() {
  local label=$1 program=$2 name=$3 target_ns=$4
  "$bin/$program" --benchmark_filter="^$name\$" --benchmark_repetitions=7 \
    --benchmark_report_aggregates_only=false --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$name\"" '$1 == name {
      t = $4; u = $5; gsub(/"/, "", u)
      if (u == "us") t *= 1000; else if (u == "ms") t *= 1e6
      print t }' > "$work/ns"
  printf '%-34s %s x   (%s ns)\n' "$label" \
    "$(awk -v t="$target_ns" '{print $1 / t}' "$work/ns" | spread)" "$(spread < "$work/ns")"
}

# Time from starting PROGRAM to the mapping of its 800x590 window, as xev
# reports it on the display; one line of seconds.
mapped_time() {
  local program=$1 start window='' mapped='' line
  start=$EPOCHREALTIME
  "$program" >/dev/null 2>&1 &
  local pid=$!
  while IFS= read -r line <&"${XEV[0]}"; do
    if [[ $line == *"width 800, height 590"* && $line =~ window\ (0x[0-9a-f]+) ]]; then
      window=${BASH_REMATCH[1]}
    elif [[ $line == MapNotify* ]]; then
      mapped=yes
    elif [[ -n $mapped ]]; then
      [[ -n $window && $line == *"window $window,"* ]] && break
      mapped=''
    fi
  done
  echo "$EPOCHREALTIME - $start" | bc -l
  kill $pid
  wait $pid 2>/dev/null || true
}

desktop_row() {
  local display=:$((90 + RANDOM % 100))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
  # A store of its own, so that the user's kept names (or a message about
  # them) never stand between the start and the window.
  export VELMORA_USER_DATA=$work/user-data
  until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done
  coproc XEV { exec stdbuf -oL xev -root -event substructure; }
  sleep 0.3
  : > "$work/ratios"
  : > "$work/times"
  for ((i = 0; i < runs + 1; i++)); do
    local a b
    a=$(mapped_time "$bin/velmora")
    b=$(mapped_time "$bin/bench_empty_window")
    ((i == 0)) && continue
    echo "$a / $b" | bc -l >> "$work/ratios"
    echo "$a" >> "$work/times"
  done
  kill "$XEV_PID" "$xvfb" 2>/dev/null || true
  printf '%-34s %s x   (%s ms)\n' "desktop start / empty window" "$(spread < "$work/ratios")" \
    "$(awk '{print $1 * 1000}' "$work/times" | spread)"
}

echo "row                                ratio min / median / max   (own figure min / median / max)"
if [[ -z $rows || $rows == desktop* ]]; then desktop_row; fi
cli=$bin/velmora-cli
: > "$work/none"
for ((d = 0; d < 365; d++)); do date -u -d "2026-01-01 + $d days" +%Y-%-m-%-d; done > "$work/year"
if wanted "jieqi 2026"; then
  process_row "jieqi 2026 / --version" "$work/none" "$cli" jieqi 2026 -- "$cli" --version
fi
if wanted "almanac of 2026"; then
  process_row "almanac of 2026 / --version" "$work/year" "$cli" almanac - -- "$cli" --version
fi
# One search of each shape for an owner lacking 水 (and more at length 4).
owner=(--surname 张 --sex 男 --date 1990-5-12 --hour 10 --prefix 上海 --suffix 科技有限公司)
for shape in "2" "2 --fixed 1=华" "3" "3 --fixed 2=达" "4" "4 --fixed 1=华"; do
  read -r length fixed <<< "$shape"
  label="suggest --length $shape / --version"
  wanted "$label" || continue
  # shellcheck disable=SC2086  # the fixed character's option is two words
  peak=$( { /usr/bin/time -f %M "$cli" suggest "${owner[@]}" --length $length $fixed >/dev/null; } 2>&1 | tail -1)
  peak="   peak $(awk -v kb="$peak" 'BEGIN {printf "%.1f", kb / 1024}') MB"
  # shellcheck disable=SC2086
  process_row "$label" "$work/none" "$cli" suggest "${owner[@]}" --length $length $fixed -- "$cli" --version
  peak=''
done
if wanted "ComputeFourPillars"; then
  benchmark_row "ComputeFourPillars / 0.3 us" bench_bazi BM_ComputeFourPillars 300
fi
if wanted "almanac day in a batch"; then
  benchmark_row "almanac day in a batch / 1 us" bench_almanac BM_LookupAlmanacDay 1000
fi
if wanted "almanac record alone"; then
  # The floor under the row above: one stored record read, nothing decoded.
  benchmark_row "almanac record alone / 1 us" bench_almanac BM_AlmanacRecordAlone 1000
fi
if wanted "almanac day of a run"; then
  benchmark_row "almanac day of a run / 1 us" bench_almanac BM_AlmanacDaysInARun 1000
fi
if wanted "jieqi year in-process"; then
  benchmark_row "jieqi year in-process / 20 us" bench_almanac BM_JieqiYear 20000
fi
