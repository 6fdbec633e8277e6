#!/usr/bin/env bash
# Builds the program (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh build
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLADOMER_BUILD_TESTS=OFF
cmake --build build-app --target ladomer -j "$(nproc)"
exec build-app/app/ladomer
