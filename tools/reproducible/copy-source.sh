#!/usr/bin/env bash
# Copies this source tree, as git sees it (tracked files with their changes, and new files that
# are not ignored), to another folder, with the files' times set to now, as in a fresh clone:
# the second source of a rebuild that must come out byte for byte the same.
#   copy-source.sh <new folder>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dest=$1
[[ ! -e $dest ]] || { echo "copy-source: $dest exists" >&2; exit 1; }
mkdir -p "$dest"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar -c --null -T -) | tar -x --touch -C "$dest"
