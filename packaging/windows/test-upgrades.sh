#!/usr/bin/env bash
# How a package meets one already installed, under wine, every step silent (msiexec /qn):
#   1. an older version installed into a folder of the IT department's choosing (INSTALLDIR);
#   2. this version over it, without naming the folder: it replaces the older one (one uninstall
#      entry left, its own) in the same folder, with the Start menu entry pointing there;
#   3. another build of this version (other files, its own product code) over that: it replaces
#      it, one entry left, the folder still kept;
#   4. the older version again: refused, and what is installed stays;
#   5. a silent uninstall: no file, folder or registry key of the install left.
#   test-upgrades.sh <older msi> <msi> <rebuilt msi> <wine prefix>
# The prefix is made if it does not exist; its server is stopped at the end.
set -euo pipefail
(($# == 4)) || { sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
older=$(realpath "$1") msi=$(realpath "$2") rebuilt=$(realpath "$3")
export WINEPREFIX
WINEPREFIX=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
for tool in wine wineserver msiextract msiinfo; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done
work=$(mktemp -d)
start=$SECONDS
step() { echo "--- $* ($((SECONDS - start)) s)"; }
cleanup() {
    local status=$?
    ((status == 0)) || echo "installer upgrades: FAILED"
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=wine-msi.sh
source "$here/wine-msi.sh"
unset DISPLAY
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
windows() { winepath -w "$1"; }
chosen='C:\Ship Tools\Ladomer\'
chosen_host=$WINEPREFIX/drive_c/Ship\ Tools/Ladomer
default_host=$WINEPREFIX/drive_c/Program\ Files/Ladomer
# The install holds exactly the package's files, with its bytes.
holds() { # <msi> <folder>
    rm -rf "$work/package"
    msiextract -C "$work/package" "$1" >/dev/null
    (cd "$work/package/Ladomer" && find . -type f | LC_ALL=C sort) >"$work/package.files"
    (cd "$2" && find . -type f | LC_ALL=C sort) >"$work/installed.files" 2>/dev/null || true
    diff -u "$work/package.files" "$work/installed.files" >"$work/files.diff" ||
        { cat "$work/files.diff"; fail "$2 does not hold the files of $(basename "$1")"; return; }
    while read -r file; do
        cmp -s "$work/package/Ladomer/$file" "$2/$file" || fail "$file is not $(basename "$1")'s"
    done <"$work/package.files"
}
# The one uninstall entry is the product of <msi>.
one_entry_of() { # <msi>
    local entries
    entries=$(uninstall_entries | xargs)
    [[ $entries == "$(property "$1" ProductCode)" ]] ||
        fail "uninstall entries '$entries', not the one of $(basename "$1")"
}
install() { # <log> <msi> [properties...]
    local log=$1 package=$2
    shift 2
    if ! run_wine "$log" msiexec /i "$(windows "$package")" /qn "$@"; then
        cat "$work/$log.log"
        fail "msiexec /i $(basename "$package") /qn ended with an error"
    fi
    settle
}

[[ $(property "$msi" ProductVersion) == "$(property "$rebuilt" ProductVersion)" ]] ||
    { echo "FAIL: the rebuilt package is not of the same version"; exit 1; }
[[ $(property "$msi" ProductCode) != "$(property "$rebuilt" ProductCode)" ]] ||
    { echo "FAIL: the rebuilt package has the same product code"; exit 1; }

step "prefix"
wineserver -k >/dev/null 2>&1 || true
mkdir -p "$WINEPREFIX"
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    run_wine_tries wineboot wineboot -i ||
        { cat "$work/wineboot.log"; echo "FAIL: wineboot"; exit 1; }
fi
settle
[[ ! -e $default_host && ! -e $chosen_host ]] || { echo "FAIL: the prefix holds an install"; exit 1; }
# The department's own folder, in which the install makes its folder.
mkdir -p "$(dirname "$chosen_host")"
snapshot before

step "older version into a chosen folder"
install older "$older" INSTALLDIR="$chosen"
holds "$older" "$chosen_host"
one_entry_of "$older"
((failures == 0)) || exit 1

step "this version over it"
install upgrade "$msi"
holds "$msi" "$chosen_host"
[[ ! -e $default_host ]] || fail "the upgrade went to C:\\Program Files\\Ladomer"
one_entry_of "$msi"
link=$(find "$WINEPREFIX/drive_c" -name Ladomer.lnk -path '*Start Menu*' -print -quit)
{ [[ -n $link ]] && grep -aqF 'Ship Tools' "$link"; } ||
    fail "the Start menu entry does not point into the chosen folder"

step "another build of this version over it"
install rebuild "$rebuilt"
holds "$rebuilt" "$chosen_host"
one_entry_of "$rebuilt"
((failures == 0)) || exit 1

step "the older version again"
if run_wine downgrade msiexec /i "$(windows "$older")" /qn; then
    fail "the older version installed over the newer one"
fi
settle
holds "$rebuilt" "$chosen_host"
one_entry_of "$rebuilt"

step "silent uninstall"
run_wine uninstall msiexec /x "$(windows "$rebuilt")" /qn ||
    { cat "$work/uninstall.log"; fail "msiexec /x /qn ended with an error"; }
settle
snapshot after
[[ -z $(uninstall_entries) ]] || fail "uninstall entries left: $(uninstall_entries | xargs)"
left_behind before after
((failures == 0)) || exit 1
echo "installer upgrades: ok ($((SECONDS - start)) s)"
