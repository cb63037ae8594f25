#!/usr/bin/env bash
# The Debian package as a coach gets it: builds it, checks it with lintian,
# installs it with dpkg, runs the installed programs (version, manual page,
# the demo team started and checked in a temporary folder), removes it and
# finds nothing of it left. Needs root; installs man-db and lintian if missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
package=court-tally
fail() { echo "package-check: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || fail "run as root (it installs and removes the package)"
if dpkg -s "$package" >/dev/null 2>&1; then
    fail "$package is installed already; remove it first (dpkg --purge $package)"
fi
if grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/; then
    fail "dpkg leaves manual pages out on this machine (/etc/dpkg/dpkg.cfg.d); man -w cannot find them"
fi
for tool in man:man-db lintian:lintian; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${tool#*:}" >/dev/null
    fi
done

deb="$("$root/scripts/package.sh" | tail -n 1)"
version="$(dpkg-deb -f "$deb" Version)"
echo "package-check: $deb"
lintian --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

work="$(mktemp -d)"
cleanup() {
    dpkg --purge "$package" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
dpkg -i "$deb" >/dev/null
dpkg -L "$package" >"$work/files"

[ "$(command -v court-tally)" = /usr/bin/court-tally ] || fail "court-tally is not /usr/bin/court-tally"
[ "$(court-tally --version)" = "court-tally $version" ] || fail "court-tally --version is not $version"
[ "$(court-tally-init --version)" = "court-tally-init $version" ] || fail "court-tally-init --version is not $version"
for page in court-tally court-tally-init; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page does not find the page"
done
# The pages carry the release's date, whenever they were built.
released="$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$root/packaging/changelog" | head -n 1)" +%F)"
for page in court-tally court-tally-init; do
    zcat "/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH [^ ]* 1 \"$released\"" ||
        fail "the manual page $page is not dated $released, the release in the changelog"
done
doc=/usr/share/doc/$package
grep -qx "License: Expat" "$doc/copyright" || fail "$doc/copyright does not give the Expat licence"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$doc/copyright" ||
    fail "$doc/copyright is not in the machine-readable format"
grep -qx "Copyright: [0-9, -]* The Court-Tally authors" "$doc/copyright" ||
    fail "$doc/copyright does not name The Court-Tally authors"
grep -qx "Copyright (c) [0-9, -]* The Court-Tally authors" "$root/LICENSE" || fail "LICENSE does not name the holder"
# lintian only informs of a missing -z now, so it is looked for here.
for program in court-tally court-tally-init; do
    readelf -d "/usr/bin/$program" | grep -q "(FLAGS).*BIND_NOW" ||
        fail "/usr/bin/$program is not linked with -z now"
done
# Every link of the installed README leads to a file the package holds.
while IFS= read -r target; do
    [ -e "$doc/$target" ] || fail "the installed README links to $target, which the package does not hold"
done < <(grep -o '](\([^)]*\))' "$doc/README.md" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*://')
court-tally-init --demo "$work/team" >/dev/null
(cd "$work/team" && court-tally --check) | tail -n 1 | grep -qx "The data folder is sound." ||
    fail "the demo team started by the installed court-tally-init is not sound"

dpkg --purge "$package" >/dev/null
dpkg -s "$package" >/dev/null 2>&1 && fail "$package is still known to dpkg"
# What stays may only be a folder that another package owns too (/usr/bin, ...).
left=""
while IFS= read -r path; do
    [ "$path" = "/." ] && continue
    if [ -e "$path" ] || [ -L "$path" ]; then
        if [ ! -d "$path" ] || ! dpkg -S "$path" >/dev/null 2>&1; then left="$left $path"; fi
    fi
done <"$work/files"
[ -z "$left" ] || fail "left after removal:$left"
echo "package-check: installed, ran, removed without a trace; lintian reports no error or warning"
