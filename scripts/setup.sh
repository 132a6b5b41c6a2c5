#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by test.sh and run.sh; does nothing when everything is there.
tarvo_packages=(cmake ninja-build g++ binutils libgtest-dev libgmock-dev pkg-config python3)
# The desktop environment: Qt 6 with its offscreen platform for the tests, and
# Liberation fonts (metrics of Arial and Times New Roman).
tarvo_packages+=(qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2)
# The smoke test starts tarvo under a real X server: Xvfb with xvfb-run, and the
# system Python's X library for waiting on the window, the screenshot and the close request.
tarvo_packages+=(xvfb xauth python3-xlib)
# javac and mcs compile the generated Java and C# parsers in the code-generator tests.
tarvo_packages+=(openjdk-17-jdk-headless mono-mcs)
# clang with libFuzzer for the fuzz targets (scripts/fuzz.sh), which CI runs briefly.
if [ "${CI:-}" = true ] || [ "${TARVO_FUZZ:-0}" = 1 ]; then
  tarvo_packages+=(clang libclang-rt-dev)
fi

tarvo_missing=()
for p in "${tarvo_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || tarvo_missing+=("$p")
done
if [ ${#tarvo_missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${tarvo_missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${tarvo_missing[@]}"
fi

# tarvo_build <build-dir> [cmake options...]: configure once, then build.
tarvo_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
  fi
  cmake --build "$dir" -j "$(nproc)" || return 1
}
