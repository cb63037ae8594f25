#!/usr/bin/env bash
# Installs what building and testing Court-Tally needs on a fresh Debian machine.
set -euo pipefail
need=()
for pkg in g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux clang libclang-rt-dev; do
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
done
if ((${#need[@]})); then
    echo "Installing: ${need[*]}"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
