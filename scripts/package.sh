#!/usr/bin/env bash
# Builds the Debian package court-tally_VERSION_ARCH.deb in a Release build
# (build-package/: gcc, -O2, any warning an error) with Debian's hardening
# flags, and prints its path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
"$root/scripts/setup.sh" build
# All of Debian's hardening, immediate binding (-z now) included.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
flags() { command -v dpkg-buildflags >/dev/null && dpkg-buildflags --get "$1" || true; }
# No debugging information: the package's programs are stripped.
cxxflags="$(flags CXXFLAGS | sed 's/\(^\| \)-g\( \|$\)/ /g')"
ldflags="$(flags LDFLAGS)"
case "$ldflags" in *-z,now*) ;; *) ldflags="$ldflags -Wl,-z,relro -Wl,-z,now" ;; esac
# A unity build: each layer compiled as a few files, which halves the time.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCT_TESTS=OFF -DCT_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $cxxflags" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/court-tally_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/court-tally_*.deb
