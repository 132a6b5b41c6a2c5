#!/usr/bin/env bash
# Builds Tarvolex and starts the desktop environment.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
tarvo_build build
exec build/ide/tarvo "$@"
