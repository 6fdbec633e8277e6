#!/usr/bin/env bash
# The bill of materials check (packaging/sbom.py) finds what would make a document lie about
# the files it ships: on a small package tree, a document made by the tool passes, and each
# fault of the table below makes the check fail with its message.
#   check-sbom.sh <packaging source folder>
set -euo pipefail
sbom=$1/sbom.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SOURCE_DATE_EPOCH=1766395170 LADOMER_SOURCE_COMMIT=0123abcd
dpkg_version=$(dpkg-query -W -f='${Version}' dpkg)

fresh() { # a package tree with its document inside and one for the package file beside it
    rm -rf "$work/root" "$work/pkg"
    mkdir -p "$work/root/usr/bin" "$work/root/usr/share/doc/ladomer"
    printf '#!/bin/sh\n' >"$work/root/usr/bin/ladomer"
    printf 'notes\n' >"$work/root/usr/share/doc/ladomer/changelog"
    python3 "$sbom" deb "$work/root" "$work/root/usr/share/doc/ladomer/ladomer.spdx.json" \
        --version 1.0.0 --depends dpkg
    printf 'package bytes' >"$work/pkg"
    python3 "$sbom" deliverable "$work/root/usr/share/doc/ladomer/ladomer.spdx.json" "$work/pkg" \
        "$work/pkg.spdx.json"
}
document=$work/root/usr/share/doc/ladomer/ladomer.spdx.json
check() { python3 "$sbom" check "$document" "$work/root" --depends "dpkg (>= 1.0)" "$@"; }
edit() { # <python statement on the document d>
    python3 -c "import json, sys
d = json.load(open(sys.argv[1]))
$1
json.dump(d, open(sys.argv[1], 'w'))" "$document"
}

fresh
check >"$work/out" || { cat "$work/out"; fail "a document as made does not pass"; }
python3 "$sbom" check "$work/pkg.spdx.json" "$work/root" --deliverable "$work/pkg" >"$work/out" ||
    { cat "$work/out"; fail "the document beside the package does not pass"; }
cp "$document" "$work/first.json"
fresh
cmp -s "$work/first.json" "$document" || fail "two documents of one tree differ"

# fault | how it is made | what the check must say
cases=(
    "changed file|printf x >>\$work/root/usr/bin/ladomer|usr/bin/ladomer: the SHA1 checksum"
    "unlisted file|touch \$work/root/usr/share/doc/ladomer/extra|usr/share/doc/ladomer/extra is shipped but not listed"
    "missing file|rm \$work/root/usr/share/doc/ladomer/changelog|changelog is listed but not shipped"
    "unknown licence|edit \"d['packages'][0]['licenseDeclared'] = 'MIT OR Frobnicate-1.0'\"|Frobnicate-1.0 is no SPDX licence id"
    "no version|edit \"d['packages'][0]['versionInfo'] = ''\"|has no versionInfo"
    "dangling relationship|edit \"d['relationships'][0]['relatedSpdxElement'] = 'SPDXRef-Nothing'\"|names an unknown element"
    "not JSON|printf '{' >\$document|not a JSON document"
    "old dependency|check_depends=\"dpkg (>= 99:$dpkg_version)\"|the dependency dpkg (>= 99:$dpkg_version) is not"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name how expected <<<"$row"
    fresh
    check_depends="dpkg (>= 1.0)"
    eval "$how"
    if python3 "$sbom" check "$document" "$work/root" --depends "$check_depends" >"$work/out"; then
        fail "$name: the check passes"
    elif ! grep -qF -- "$expected" "$work/out"; then
        cat "$work/out"
        fail "$name: the check does not say '$expected'"
    fi
done
fresh
printf 'other bytes' >"$work/pkg"
python3 "$sbom" check "$work/pkg.spdx.json" "$work/root" --deliverable "$work/pkg" >"$work/out" &&
    fail "a changed package file passes its document"
grep -qF "the SHA-256 checksum of pkg is not the file's" "$work/out" ||
    { cat "$work/out"; fail "changed package file: no message"; }
((failures == 0)) || exit 1
echo "bill of materials check: ok (${#cases[@]} faults found)"
