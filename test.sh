#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests run offscreen).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
./build.sh
ctest --test-dir build --output-on-failure -j2
