#!/usr/bin/env bash
# A private CUPS scheduler for the printing tests, with its own configuration, spool, logs and
# socket under one folder, and one virtual PDF printer as its default destination. It never
# reads or changes the machine's own scheduler or printers.
#   print_scheduler.sh start DIR   start it (stopping and wiping an earlier one in DIR first)
#   print_scheduler.sh stop DIR    stop it by its process id and remove DIR
# Clients reach it with CUPS_SERVER=DIR/cups.sock (and CUPS_SERVERROOT=DIR/etc, so that the
# machine's client settings don't apply). The printer "ladomer-pdf" saves every job it
# accepts as DIR/out/job-<id>.pdf; "ladomer-letter" does the same with US Letter as its
# default paper; "ladomer-refusing" exists but refuses every job. "ladomer-ps" and
# "ladomer-ps-letter" are the same two printers taking PostScript (as wine's print spooler sends
# it), saved as job-<id>.ps and, read by Ghostscript, as job-<id>.pdf.
set -euo pipefail

action=${1:?usage: print_scheduler.sh start|stop DIR}
dir=${2:?usage: print_scheduler.sh start|stop DIR}
here=$(cd "$(dirname "$0")" && pwd)
cupsd=${CUPSD:-/usr/sbin/cupsd}

stop() {
    local pidfile=$dir/cupsd.pid
    if [[ -f $pidfile ]]; then
        local pid
        pid=$(cat "$pidfile")
        # Only a cupsd that this script started with this folder's configuration is ended.
        if [[ -r /proc/$pid/cmdline ]] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$dir/etc/cupsd.conf"; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 100); do
                [[ -d /proc/$pid ]] || break
                sleep 0.1
            done
            if [[ -d /proc/$pid ]]; then kill -9 "$pid" 2>/dev/null || true; fi
        fi
        rm -f "$pidfile"
    fi
}

# Runs an administration command; its output (the notice that PPD files are deprecated) only
# when it fails.
admin() {
    local out
    if ! out=$("$@" 2>&1); then
        echo "$out" >&2
        return 1
    fi
}

start() {
    stop
    rm -rf "$dir"
    mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,bin/backend,out}
    # The scheduler runs its helpers as the user "lp" when started by root: they must reach the folder.
    chmod 0755 "$dir" "$dir/out"

    # The scheduler's own helper programs, but only our backend.
    for sub in daemon filter cgi-bin monitor notifier driver; do
        if [[ -e /usr/lib/cups/$sub ]]; then ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"; fi
    done
    install -m 0700 "$here/pdf_backend.sh" "$dir/bin/backend/ladomer-pdf"
    if [[ $(id -u) -ne 0 ]]; then chmod 0755 "$dir/bin/backend/ladomer-pdf"; fi

    cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin $dir/bin
ServerKeychain $dir/etc/ssl
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root $(id -gn)
FileDevice No
CONF
    cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel info
MaxLogSize 0
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

    setsid "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"

    export CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/etc
    unset LPDEST PRINTER
    for _ in $(seq 100); do
        if [[ -S $CUPS_SERVER ]] && [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]; then break; fi
        if ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
            echo "print_scheduler: cupsd ended at start" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    if [[ $(lpstat -r 2>/dev/null) != "scheduler is running" ]]; then
        echo "print_scheduler: cupsd does not answer" >&2
        exit 1
    fi

    admin lpadmin -p ladomer-pdf -E -v "ladomer-pdf:$dir/out" -P "$here/ladomer-pdf.ppd"
    admin lpadmin -p ladomer-letter -E -v "ladomer-pdf:$dir/out" -P "$here/ladomer-letter.ppd"
    for pair in ladomer-ps:ladomer-pdf ladomer-ps-letter:ladomer-letter; do
        sed 's|application/pdf application/pdf|application/postscript application/postscript|' \
            "$here/${pair#*:}.ppd" >"$dir/etc/${pair%%:*}.ppd"
        admin lpadmin -p "${pair%%:*}" -E -v "ladomer-pdf:$dir/out" -P "$dir/etc/${pair%%:*}.ppd"
    done
    admin lpadmin -p ladomer-refusing -E -v "ladomer-pdf:$dir/out" -P "$dir/etc/ladomer-ps.ppd"
    admin cupsreject ladomer-refusing
    admin lpadmin -d ladomer-pdf
    echo "print_scheduler: running in $dir (pid $(cat "$dir/cupsd.pid"))"
}

case "$action" in
    start) start ;;
    stop) stop; rm -rf "$dir" ;;
    *) echo "usage: print_scheduler.sh start|stop DIR" >&2; exit 2 ;;
esac
