#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (ASan + UBSan, in build-fuzz) and runs
# campaigns from seeds written fresh from the repository's files and built-in tables:
#   scripts/fuzz.sh TARGET [SECONDS]   one campaign (default 600 s), e.g. scripts/fuzz.sh grammar 60
#   scripts/fuzz.sh --all [SECONDS]    every target at once, SECONDS each (default 20; test.sh in CI)
# Targets: grammar token-expression lexer-table dfa-table registry-text text-codec xml lzw
# source-scanner project-file.
# FUZZ_JOBS=n gives one campaign n workers. New inputs collect in build-fuzz/corpus/TARGET.
# A finding (crash, broken contract, leak, hang over 30 s, memory over 2 GB) ends the
# campaign with a non-zero status; its input stays in build-fuzz/findings/ and is printed
# with the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(grammar token-expression lexer-table dfa-table registry-text text-codec xml lzw source-scanner project-file)
build=build-fuzz

usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

fuzz_build() {
  if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is not installed (apt-get install clang libclang-rt-dev)" >&2
    exit 2
  fi
  if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_FUZZ=ON >/dev/null
  fi
  cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzzers
  mapfile -t files < <(git ls-files '*.grm' '*.xml' '*.vproj' '*.vcproj' '*.csproj' '*.vbproj' '*.jpx' \
    'engine/codegen/templates/*' '*/Parser.cpp' '*/Parser.cs' '*/Parser.java' '*/Parser.vb')
  "$build/fuzz/fuzz_seed_writer" "$build/seeds" "${files[@]}"
}

dictionary_of() {
  case $1 in
    grammar) echo "-dict=fuzz/grammar.dict" ;;
    token-expression) echo "-dict=fuzz/token_expression.dict" ;;
    xml) echo "-dict=fuzz/xml.dict" ;;
    project-file) echo "-dict=fuzz/project_file.dict" ;;
  esac
}

# campaign TARGET SECONDS LOG: runs one campaign, output to LOG; prints the finding if any.
campaign() {
  local target=$1 seconds=$2 log=$3 status=0
  local binary="$build/fuzz/fuzz_${target//-/_}"
  local started="$build/findings/.started-$target"
  mkdir -p "$build/corpus/$target" "$build/findings"
  touch "$started"
  local workers=()
  if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then workers=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS"); fi
  # shellcheck disable=SC2046
  TARVOLEX_REGISTRY_DIR="$PWD/$build/registry" "$binary" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
    $(dictionary_of "$target") "${workers[@]}" "$build/corpus/$target" "$build/seeds/$target" \
    >"$log" 2>&1 || status=$?
  if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then cat fuzz-*.log >>"$log" 2>/dev/null && rm -f fuzz-*.log; fi
  local finding
  finding=$(find "$build/findings" -name "$target-*" -newer "$started" | head -n 1)
  if [ "$status" -ne 0 ] || [ -n "$finding" ]; then
    echo "=== fuzz $target: FINDING (status $status)"
    grep -E 'contract broken|check:|ERROR: |SUMMARY: |runtime error|#[0-9]+ 0x' "$log" | head -n 40 || tail -n 40 "$log"
    if [ -n "$finding" ]; then
      echo "--- reproducer $finding ($(stat -c %s "$finding") bytes):"
      od -A x -t x1z -v "$finding" | head -n 64
      echo "--- replay: TARVOLEX_REGISTRY_DIR=/tmp $binary $finding"
    fi
    return 1
  fi
  echo "=== fuzz $target: no finding in ${seconds}s; $(grep -E '^stat::number_of_executed_units' "$log" | tail -n 1)" \
    "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)"
}

[ $# -ge 1 ] || usage
case $1 in
  --all)
    seconds=${2:-20}
    fuzz_build
    pids=()
    for target in "${targets[@]}"; do
      campaign "$target" "$seconds" "$build/$target.log" >"$build/$target.report" &
      pids+=($!)
    done
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
    for target in "${targets[@]}"; do cat "$build/$target.report"; done
    echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
  -h|--help) usage ;;
  *)
    [[ " ${targets[*]} " == *" $1 "* ]] || { echo "fuzz.sh: unknown target $1" >&2; usage; }
    fuzz_build
    campaign "$1" "${2:-600}" "$build/$1.log"
    ;;
esac
