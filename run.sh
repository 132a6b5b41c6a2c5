#!/usr/bin/env bash
# Builds Tarvolex and starts the desktop environment.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tarvo_build build
if [ -x build/ide/tarvo ]; then
  exec build/ide/tarvo "$@"
fi
echo "The engine and run-time libraries are built (build/engine, build/runtime)."
echo "The desktop environment tarvo is not part of this build yet."
