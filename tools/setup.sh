#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already installed.
#   tools/setup.sh build   what building and running the program needs (tools/deps/build*.txt)
#   tools/setup.sh test    that plus what the whole test suite needs (tools/deps/*.txt and
#                          tools/deps/bare/*.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-build}
case "$what" in
    build) lists=(tools/deps/build*.txt) bare=() ;;
    test) lists=(tools/deps/*.txt) bare=(tools/deps/bare/*.txt) ;;
    *) echo "usage: tools/setup.sh build|test" >&2; exit 2 ;;
esac
# The lists in tools/deps/bare/ are installed without their recommended packages: tools whose
# packages recommend far more than the tests use (hundreds of megabytes).
missing_of() {
    local pkg status
    (($#)) || return 0
    for pkg in $(sed -e 's/#.*//' "$@" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u); do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        [[ "$status" == "install ok installed" ]] || echo "$pkg"
    done
}
mapfile -t missing < <(missing_of "${lists[@]}")
mapfile -t missing_bare < <(missing_of "${bare[@]}")
if ((${#missing[@]} + ${#missing_bare[@]} == 0)); then
    echo "setup: all ${what} packages are installed"
    exit 0
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "setup: installing ${missing[*]} ${missing_bare[*]}"
"${sudo[@]}" apt-get update -qq
install=(env DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq)
if ((${#missing[@]})); then "${install[@]}" "${missing[@]}"; fi
if ((${#missing_bare[@]})); then "${install[@]}" --no-install-recommends "${missing_bare[@]}"; fi
