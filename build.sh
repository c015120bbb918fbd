#!/usr/bin/env bash
# Configures and builds into build/ (the dependencies must be installed): every target, or those named.
#   ./build.sh [TARGET ...]      BUILD_TYPE=Debug ./build.sh for a debug build
set -euo pipefail
cd "$(dirname "$0")"
warnings=()
[[ "${CI:-}" == true ]] && warnings=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${warnings[@]}" >/dev/null
if [[ $# -gt 0 ]]; then
    cmake --build build --target "$@"
else
    cmake --build build
fi
