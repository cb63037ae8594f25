#!/usr/bin/env bash
# Installs what building and testing Court-Tally needs on a fresh Debian machine.
set -euo pipefail
missing() {
    local pkg
    for pkg in "$@"; do dpkg -s "$pkg" >/dev/null 2>&1 || echo "$pkg"; done
}
need=($(missing g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux))
# The printing test runs its own CUPS server with a PDF printer and reads the PDF.
print=($(missing cups printer-driver-cups-pdf poppler-utils fonts-dejavu-core))
if ((${#need[@]} + ${#print[@]})); then
    echo "Installing: ${need[*]} ${print[*]}"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update -qq
    if ((${#need[@]})); then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
    fi
    if ((${#print[@]})); then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${print[@]}" >/dev/null
    fi
fi
