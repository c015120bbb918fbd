#!/usr/bin/env bash
# Installs what is missing, builds the program alone, and starts it with its default catalogues.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
./build.sh Tolvari
exec build/Tolvari "$@"
