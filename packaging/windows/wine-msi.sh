# shellcheck shell=bash
# Sourced by the installer's round trips under wine, after WINEPREFIX is exported and $work made:
#   run_wine <log name> <command...>   runs a wine command, its output in $work/<log name>.log
#   run_wine_tries <log name> <command...>
#                                      the same, tried again (up to three times) if it fails
#   settle                             waits until the prefix's server has written the registry
#   snapshot <name>                    the prefix's files and registry keys, in $work/<name>.*
#   query <reg query arguments...>     prints what reg query finds
#   uninstall_entries                  the product codes of the uninstall entries named Ladomer
#   left_behind <before> <after>       fail (the caller's) for what snapshot <after> holds more
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers (nothing here needs them, and they would wait for a display), and
# no menu entries on this machine's own desktop for the shortcuts made inside the prefix.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY
# Every wine command gets no terminal and none of our pipes, so that nothing it leaves running
# holds the caller's output open; its output goes to a log shown on failure.
run_wine() { # <log name> <command...>
    local log=$work/$1.log
    shift
    timeout 300 wine "$@" </dev/null >"$log" 2>&1
}
# On a busy machine wine now and then fails to start a program in a prefix it has just made: the
# loader finds no reg.exe and hands "reg" to start.exe ("ShellExecuteEx failed: Internal error"),
# or start.exe ends with an error and no word. The steps that only set up a round trip, and the
# opening of the guide's link (which a broken link fails every time), are given three tries;
# each failed try is shown. The installs and uninstalls are not: their failure is the finding.
run_wine_tries() { # <log name> <command...>
    local try status
    for try in 1 2 3; do
        status=0
        run_wine "$@" || status=$?
        ((status != 0)) || return 0
        echo "  wine $2 failed (exit status $status), try $try of 3; it printed:" >&2
        sed 's/^/    /' "$work/$1.log" >&2
        settle || true
    done
    return "$status"
}
# The wineserver writes the registry to the prefix's files when it ends, a few seconds after the
# last program of the prefix has.
settle() { timeout 120 wineserver -w; }
# What the prefix holds: its files and folders, and the registry's key names.
snapshot() { # <name>
    (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 | LC_ALL=C sort) >"$work/$1.files"
    # Key names as the registry writes them, with each backslash doubled: made single here.
    sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" |
        sed 's/\\\\/\\/g' | LC_ALL=C sort -u >"$work/$1.keys"
}
query() { run_wine_tries reg reg query "$@" && tr -d '\r' <"$work/reg.log"; }
# Read from the registry as the server last wrote it (settle first).
uninstall_entries() {
    awk '/^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\/ {
             key = $0; sub(/^.*Uninstall\\\\/, "", key); sub(/\].*$/, "", key); next }
         /^\[/ { key = "" }
         key != "" && $0 == "\"DisplayName\"=\"Ladomer\"" { print key }' "$WINEPREFIX/system.reg"
}
# The first install on a machine makes Windows Installer's own stores, the package cache folder
# and the registry keys of installed products, which stay (empty) as on any Windows; anything
# within them, or anywhere else, is the install's own. Wine keeps notes of its own as programs
# run (fonts, window positions, the settings of a console: the round trip's stand-in for the
# program that opens web pages runs in one).
left_behind() { # <before> <after>
    local installer_keys
    comm -13 "$work/$1.files" "$work/$2.files" | grep -Ev '^\./windows/Installer$' \
        >"$work/left.files" || true
    [[ ! -s $work/left.files ]] || { sed 's/^\./  C:/' "$work/left.files"; fail "files left behind"; }
    installer_keys='^\[Software\\(Classes\\Installer\\(Features|Products|UpgradeCodes)'
    installer_keys+='|Microsoft\\Windows\\CurrentVersion\\(Uninstall|Installer\\(UpgradeCodes'
    installer_keys+='|UserData\\S-1-5-18\\(Components|Products))))\]$'
    comm -13 "$work/$1.keys" "$work/$2.keys" | grep -Ev "$installer_keys" |
        grep -Ev '^\[(Software\\Wine\\|Console\])' >"$work/left.keys" || true
    [[ ! -s $work/left.keys ]] ||
        { sed 's/^/  /' "$work/left.keys"; fail "registry keys left behind"; }
}
