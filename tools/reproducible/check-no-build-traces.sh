#!/usr/bin/env bash
# Fails if an executable or DLL of a folder holds a build folder or the machine's host name, in
# 8-bit or UTF-16 strings: what would make a rebuild elsewhere differ.
#   check-no-build-traces.sh <folder> <folder name that must not appear>...
# Every "mingw-qt/work." (the Qt for MinGW recipe's random work folders) is refused as well.
set -euo pipefail
folder=$1
shift
patterns=()
for needle in mingw-qt/work. "$@"; do patterns+=(-e "$needle"); done
# A host name of under 5 letters turns up as a word in any large binary's random bytes.
host=$(hostname)
((${#host} >= 5)) || host=
found=0
while IFS= read -r -d '' file; do
    text=$({ strings -a "$file"; strings -a -el "$file"; })
    hits=$(grep -F "${patterns[@]}" <<<"$text" || true)
    if [[ -n $host ]]; then
        hits+=$(grep -wF -e "$host" <<<"$text" | sed '1s/^/\n/' || true)
    fi
    if [[ -n $hits ]]; then
        echo "FAIL: ${file#"$folder"/} holds build traces:"
        grep -v '^$' <<<"$hits" | head -n 5 | sed 's/^/    /'
        found=1
    fi
done < <(find "$folder" -type f \( -iname '*.dll' -o -iname '*.exe' \) -print0)
((found == 0)) || exit 1
echo "  no build folder${host:+ or host name ($host)} in the executables and DLLs of $folder"
