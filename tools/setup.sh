#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already installed.
#   tools/setup.sh build   what building and running the program needs (tools/deps/build*.txt)
#   tools/setup.sh test    that plus what the whole test suite needs (tools/deps/*.txt)
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-build}
case "$what" in
    build) lists=(tools/deps/build*.txt) ;;
    test) lists=(tools/deps/*.txt) ;;
    *) echo "usage: tools/setup.sh build|test" >&2; exit 2 ;;
esac
wanted=$(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
missing=()
for pkg in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]} == 0)); then
    echo "setup: all ${what} packages are installed"
    exit 0
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
