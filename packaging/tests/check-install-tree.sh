#!/usr/bin/env bash
# Installs the project from a build folder under a scratch DESTDIR with the prefix /usr, as a
# package build does, and checks that a desktop finds everything in its standard place: the
# AppStream metadata and the desktop entry validate, the entry's icon exists in every size and
# scalable, each bitmap sits in the folder of its own size, the entry starts the installed
# program, the metadata carries the project's version, licence, rating and screenshots, the
# package documentation is there with the officer's guide and its pictures, the manual page
# names the guide where it is installed, and nothing lands outside the prefix.
#   check-install-tree.sh <build folder> <project version> <yes|no: ladomer is built>
set -euo pipefail
build=$1 version=$2 has_binary=$3
here=$(dirname "$0")
# shellcheck source=png.sh
source "$here/png.sh"
# shellcheck source=guide.sh
source "$here/guide.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dest=$work/root
usr=$dest/usr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

outside=$(find "$dest" -mindepth 1 -maxdepth 1 ! -name usr)
[[ -z $outside ]] || fail "installed outside the prefix: $outside"

desktops=("$usr"/share/applications/*.desktop)
metainfos=("$usr"/share/metainfo/*.metainfo.xml)
((${#desktops[@]} == 1)) && [[ -f ${desktops[0]} ]] || fail "not one desktop entry: ${desktops[*]}"
((${#metainfos[@]} == 1)) && [[ -f ${metainfos[0]} ]] || fail "not one AppStream file: ${metainfos[*]}"
((failures == 0)) || exit 1
desktop=${desktops[0]} metainfo=${metainfos[0]}

# validate-tree also checks that the component's launchable desktop entry is installed.
if ! appstreamcli validate-tree --no-net --explain "$usr" >"$work/appstream.log" 2>&1; then
    cat "$work/appstream.log"
    fail "appstreamcli validate-tree"
fi
# Hints are advice (Office and Utility are both main categories on purpose); errors and
# warnings are not.
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
if grep -Eq '(error|warning):' "$work/desktop.log"; then
    cat "$work/desktop.log"
    fail "desktop-file-validate"
fi

key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[[ $(key Name) == Ladomer ]] || fail "desktop entry Name is '$(key Name)'"
[[ -n $(key Comment) ]] || fail "desktop entry has no Comment"
for category in Office Utility; do
    [[ ";$(key Categories)" == *";$category;"* ]] || fail "desktop entry not in category $category"
done

icon=$(key Icon)
for size in 16 24 32 48 64 128 256; do
    f=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [[ ! -f $f ]]; then
        fail "no ${size}x${size} icon $f"
        continue
    fi
    got=$(png_size "$f")
    [[ $got == "$size $size" ]] || fail "$f is '$got'"
done
[[ -f $usr/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon '$icon.svg'"

read -r program _ <<<"$(key Exec)"
if [[ $has_binary == yes ]]; then
    [[ -x $usr/bin/$program ]] || fail "Exec program '$program' is not installed in /usr/bin"
fi

grep -q "<release version=\"$version\"" "$metainfo" || fail "AppStream release is not $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "AppStream licence is not MIT"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "AppStream has no OARS content rating"

# Every screenshot the metadata shows is one of docs/ (published at the given web folder), with
# the size the metadata says it has.
docs=$here/../../docs
image='.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*'
shots=$(sed -n "s|$image|\\3 \\1 \\2|p" "$metainfo")
[[ -n $shots ]] || fail "AppStream shows no screenshots"
while read -r shot width height; do
    [[ -f $docs/$shot ]] || { fail "AppStream screenshot $shot is not in docs/"; continue; }
    got=$(png_size "$docs/$shot")
    [[ $got == "$width $height" ]] || fail "AppStream says $shot is $width x $height; it is $got"
done <<<"$shots"

# A package's documentation: the manual page, the changelog, and the copyright file in the
# machine-readable format.
[[ -f $usr/share/man/man1/$program.1.gz ]] || fail "no manual page for $program"
doc=$usr/share/doc/ladomer
gzip -t "$doc/changelog.gz" 2>/dev/null || fail "no readable $doc/changelog.gz"
head -n 1 "$doc/copyright" 2>/dev/null |
    grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$doc/copyright is not in the machine-readable format"
zcat "$doc/changelog.gz" 2>/dev/null | sed -n 1p | grep -q "^ladomer ($version) " ||
    fail "the changelog's latest entry is not of version $version"
check_guide "$doc" || fail "the officer's guide is not whole in $doc"
zcat "$usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -q '/usr/share/doc/ladomer/guide\.html' ||
    fail "the manual page does not name /usr/share/doc/ladomer/guide.html"

((failures == 0)) || exit 1
echo "install tree: ok"
