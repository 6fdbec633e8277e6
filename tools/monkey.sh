#!/usr/bin/env bash
# A long monkey: the test command's monkey stage (tools/stages/35-monkey.sh) with a watch of
# LADOMER_MONKEY_SECONDS (default an hour) offscreen, then as long under openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
LADOMER_MONKEY_SECONDS=${LADOMER_MONKEY_SECONDS:-3600} exec tools/stages/35-monkey.sh
