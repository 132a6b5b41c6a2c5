#!/usr/bin/env bash
# Builds Tarvolex and runs every test. In CI (CI=true) or with TARVO_SANITIZE=1
# the tests run a second time under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

# No include may run against the stage order (see the script for the rules).
python3 scripts/check-layers.py --quiet

jobs=$(nproc)
tarvo_build build
(cd build && ctest --output-on-failure -j "$jobs")

if [ "${CI:-}" = true ] || [ "${TARVO_SANITIZE:-0}" = 1 ]; then
  tarvo_build build-sanitize -DTARVO_SANITIZE=ON
  (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs")
fi

# In CI every fuzz target runs briefly from its seeds; any finding fails the run.
if [ "${CI:-}" = true ] && command -v clang++ >/dev/null; then
  scripts/fuzz.sh --all "${TARVO_FUZZ_SECONDS:-20}"
fi
