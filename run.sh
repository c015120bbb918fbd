#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tolvari with its default catalogues.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
./build.sh
exec build/Tolvari
