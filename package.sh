#!/usr/bin/env bash
# Builds the Debian package build-package/tolvari_<version>_amd64.deb from a build of its own (Release,
# Debian's hardening flags, installed under /usr), with CPack. Prints the package's path last.
# TOLVARI_NO_INSTALL=1 skips installing what the build needs (the tests run it so, never asking for sudo).
set -euo pipefail
cd "$(dirname "$0")"
[[ "${TOLVARI_NO_INSTALL:-}" == 1 ]] || scripts/install-deps.sh
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTOLVARI_SYSTEM_INSTALL=ON -DBUILD_TESTING=OFF -DTOLVARI_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(Tolvari VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build-package/tolvari_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "no package made: $deb" >&2; exit 1; }
echo "$deb"
