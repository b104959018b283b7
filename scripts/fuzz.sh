#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang in ./build-fuzz
# (the core library compiled for coverage, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on its seed corpus for
# FUZZ_SECONDS seconds (30 by default). Any crash, leak, undefined behaviour
# or broken promise of a parser fails the run; the input that caused it is
# left in build-fuzz/findings/. The command-line harness reads the databases
# of the normal build (build/bin/data), so run this after scripts/build.sh.
# Without clang it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not found, harnesses not built"
  exit 0
fi
data="$PWD/build/bin/data"
if [ ! -f "$data/Vudazod.db" ]; then
  echo "fuzz: no databases in $data: build first (scripts/build.sh)" >&2
  exit 1
fi
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DBUILD_TESTING=OFF -DVELMORA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
harnesses=(text dates pinyin dream_codec cli)
cmake --build build-fuzz --target "${harnesses[@]/#/fuzz_}"

export VELMORA_DATA="$data"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
findings="$PWD/build-fuzz/findings"
mkdir -p "$findings"
failed=()
for name in "${harnesses[@]}"; do
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  work="build-fuzz/corpus/$name"
  mkdir -p "$work"
  echo "fuzz: $name for ${seconds}s"
  if ! build-fuzz/bin/fuzz_"$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings/$name-" \
      "$work" "tests/fuzz/corpus/$name" 2>"build-fuzz/$name.log"; then
    failed+=("$name")
    tail -n 60 "build-fuzz/$name.log" >&2
  fi
  grep -E "^stat::number_of_executed_units" "build-fuzz/$name.log" | sed "s/^/fuzz: $name /" || true
done
if ((${#failed[@]})); then
  echo "fuzz: failures in ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
echo "fuzz: no crash in ${harnesses[*]}"
