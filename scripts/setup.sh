#!/usr/bin/env bash
# Installs what Court-Tally needs on a Debian or Ubuntu machine, and only that:
#   scripts/setup.sh          building and running the program
#   scripts/setup.sh test     and its tests (GoogleTest, tmux, and Chromium with a JSON library for the report page, clang for the fuzzers;
#                             CUPS with a PDF printer and the PDF reader for the printing test;
#                             man-db, lintian and groff for the package check)
#   scripts/setup.sh bench    and its benchmarks (Google Benchmark)
set -euo pipefail
packages=(g++ cmake ninja-build libncurses-dev zlib1g-dev)
printing=()
case "${1:-build}" in
    build) ;;
    test)
        packages+=(libgtest-dev tmux chromium nlohmann-json3-dev clang libclang-rt-dev)
        printing=(cups printer-driver-cups-pdf poppler-utils fonts-dejavu-core man-db lintian groff-base)
        ;;
    bench) packages+=(libbenchmark-dev) ;;
    *) echo "usage: $0 [build|test|bench]" >&2; exit 2 ;;
esac
if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "Not a Debian-like system: make sure these (or your system's equivalents) are installed:" >&2
    echo "  ${packages[*]} ${printing[*]}" >&2
    exit 0
fi
need=()
for pkg in "${packages[@]}"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
needPrinting=()
for pkg in "${printing[@]}"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || needPrinting+=("$pkg")
done
if ((${#need[@]} + ${#needPrinting[@]})); then
    echo "Installing: ${need[*]} ${needPrinting[*]}"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update -qq
    if ((${#need[@]})); then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
    fi
    # The spooler without the extras its recommendations bring (avahi, colord).
    if ((${#needPrinting[@]})); then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${needPrinting[@]}" >/dev/null
    fi
fi
