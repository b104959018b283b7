#!/usr/bin/env bash
# Time from starting the desktop program to its message about locked
# database files being on screen, while another process holds all five files
# locked (BEGIN EXCLUSIVE on a copy of the data folder), on a private Xvfb
# display, RUNS times; prints each run in seconds and the median.
#
#   bench/locked_start.sh build/bin/velmora [RUNS]
set -euo pipefail
program=$1 runs=${2:-5}
data_source=$(dirname "$program")/data
work=$(mktemp -d)
cp -r "$data_source" "$work/data"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb VELMORA_DATA=$work/data
until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done

# Holds every file of the folder locked until standard input closes.
exec {hold}> >(python3 -c '
import glob, sqlite3, sys
held = []
for f in sorted(glob.glob(sys.argv[1] + "/*.db")):
    c = sqlite3.connect(f, isolation_level=None)
    c.execute("BEGIN EXCLUSIVE")
    held.append(c)
open(sys.argv[2], "w").write(str(len(held)))
sys.stdin.read()
' "$work/data" "$work/locked")
trap 'exec {hold}>&-; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ "$(cat "$work/locked" 2>/dev/null)" = 5 ]; do sleep 0.05; done

# The message box: a viewable window of the program's title that is neither
# the 800x590 main window nor Qt's 1x1 helper.
message_shown() {
  local id
  for id in $(xwininfo -root -tree | grep '"Velmora软件"' | grep -v -e ' 800x590' -e ' 1x1+' |
              awk '{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
  done
  return 1
}

times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s.%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until message_shown; do sleep 0.02; done
  end=$(date +%s.%N)
  kill $pid; wait $pid 2>/dev/null || true
  times+=("$(echo "$end - $start" | bc -l)")
  printf '%.3f\n' "${times[-1]}"
done
printf 'median %.3f s\n' "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
