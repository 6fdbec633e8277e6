# shellcheck shell=bash
# Sourced by the round trips that start an installed program and look at its window.
#   start_xvfb <folder>          starts a private Xvfb, sets xvfb_pid and exports DISPLAY
#   wait_window <pid> <seconds> <xdotool search arguments...>
#                                prints the first visible window found while <pid> runs
#   close_window <window> <pid> <seconds>
#                                closes the window as a desktop's close button does and sets
#                                closed_status to the program's exit status, or to nothing if
#                                it still runs (not in a subshell: the program is our child)
start_xvfb() {
    Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $1/display ]] && break; sleep 0.1; done
    [[ -s $1/display ]] || { cat "$1/xvfb.log"; echo "FAIL: Xvfb did not start"; return 1; }
    DISPLAY=:$(tr -d '[:space:]' <"$1/display")
    export DISPLAY
}

wait_window() {
    local pid=$1 tries=$(($2 * 5)) window=
    shift 2
    for _ in $(seq "$tries"); do
        kill -0 "$pid" 2>/dev/null || break
        window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
        sleep 0.2
    done
    echo "$window"
}

close_window() {
    local window=$1 pid=$2 tries=$(($3 * 10))
    closed_status=
    "$(dirname "${BASH_SOURCE[0]}")/close-window.py" "$window"
    for _ in $(seq "$tries"); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && closed_status=0 || closed_status=$?
            return
        fi
        sleep 0.1
    done
}
