# A print server of the test's own (sourced after e2e_lib.bash, not a test of
# its own): cupsd on a scratch configuration listening on a free port of
# 127.0.0.1, without the system's printers, with the build installed into a
# scratch prefix whose filter, PPD and MIME files it uses as an installation
# under /usr would give them; and devices served by a listener of the test.
#   start_cupsd             # sets $cups_root, $cups_port, exports CUPS_SERVER; skips (77) when cupsd cannot start
#   start_listener          # sets $device_port: socket://127.0.0.1:$device_port keeps job N's bytes in $device_out/N
#   wait_received N         # waits for the device's Nth job
#   admin ARGS...           # lpadmin, its warnings kept apart
#   stop_print_server       # stops cupsd and the listener; fails when a process of theirs is left
# Everything started here is stopped by the cleanup of e2e_lib.bash as well.

cups_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Stops a process the test started and waits until it is gone.
stop_pid() {  # pid
  kill "$1" 2>/dev/null || return 0
  local i
  for i in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}

# A folder of links to every entry of a system folder, apart from those named.
link_folder() {  # target, system folder, names to leave out...
  local target=$1 from=$2 entry
  shift 2
  mkdir -p "$target"
  for entry in "$from"/*; do
    local name=${entry##*/} skip=0 left
    for left in "$@"; do [ "$name" = "$left" ] && skip=1; done
    [ $skip = 1 ] || ln -s "$entry" "$target/$name"
  done
}

start_cupsd() {
  command -v cupsd >/dev/null || { echo "skip: no cupsd (Debian package cups)"; exit 77; }
  local tool
  for tool in lpadmin lp lpstat lpoptions lpinfo ipptool cups-config; do
    command -v $tool >/dev/null || { echo "skip: no $tool (Debian packages cups, cups-bsd, cups-ipp-utils)"; exit 77; }
  done
  local build serverbin datadir user group
  build=$(dirname "$prog")
  cups_root=$work/cups
  mkdir -p "$cups_root"/{etc/ppd,spool/tmp,cache,state,log}
  # The build as installed, so that the filter finds the program from its
  # own place as it does under /usr.
  cmake --install "$build" --prefix "$cups_root/usr" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; echo "FAIL cmake --install"; exit 1; }
  serverbin=$(cups-config --serverbin)
  datadir=$(cups-config --datadir)
  # The system's programs, filters and data, with this build's in the places
  # a package puts them.
  link_folder "$cups_root/bin" "$serverbin" filter
  link_folder "$cups_root/bin/filter" "$serverbin/filter"
  ln -s "$cups_root/usr/lib/cups/filter/dudivizi-filter" "$cups_root/bin/filter/"
  link_folder "$cups_root/share" "$datadir" mime model
  link_folder "$cups_root/share/mime" "$datadir/mime"
  ln -s "$cups_root"/usr/share/cups/mime/dudivizi.* "$cups_root/share/mime/"
  mkdir "$cups_root/share/model"
  ln -s "$cups_root/usr/share/cups/model/dudivizi.ppd" "$cups_root/share/model/"
  user=$(id -un)
  group=$(id -gn)
  if is_root; then
    # cupsd runs filters and backends as an unprivileged user, which must
    # reach the scratch files.
    user=lp
    group=lp
    chmod -R go+rX "$cups_root" "$work"
  fi
  cups_port=$(free_port)
  cat >"$cups_root/etc/cups-files.conf" <<EOF
ServerRoot $cups_root/etc
ServerBin $cups_root/bin
DataDir $cups_root/share
RequestRoot $cups_root/spool
TempDir $cups_root/spool/tmp
CacheDir $cups_root/cache
StateDir $cups_root/state
AccessLog $cups_root/log/access_log
ErrorLog $cups_root/log/error_log
PageLog $cups_root/log/page_log
Printcap $cups_root/state/printcap
ServerKeychain $cups_root/etc/ssl
User $user
Group $group
SystemGroup $(id -gn)
FileDevice No
EOF
  cat >"$cups_root/etc/cupsd.conf" <<EOF
Listen 127.0.0.1:$cups_port
Browsing Off
BrowseLocalProtocols none
WebInterface No
LogLevel debug
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  # No SNMP: the socket backend would spend seconds asking the device for
  # its supplies.
  echo "Community" >"$cups_root/etc/snmp.conf"
  export CUPS_SERVER=127.0.0.1:$cups_port CUPS_SERVERROOT=$cups_root/etc HOME=$cups_root
  cupsd -f -c "$cups_root/etc/cupsd.conf" -s "$cups_root/etc/cups-files.conf" >"$scratch/cupsd.out" 2>&1 &
  cups_pid=$!
  cleanup_hooks+=('stop_pid $cups_pid')
  local i
  for i in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q "is running" && return 0
    kill -0 "$cups_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "skip: cupsd does not start here: $(tail -3 "$scratch/cupsd.out" "$cups_root/log/error_log" 2>/dev/null | tr '\n' ' ')"
  exit 77
}

start_listener() {
  device_out=$work/device
  mkdir -p "$device_out"
  python3 "$cups_here/device_listener.py" "$device_out" &
  listener_pid=$!
  cleanup_hooks+=('stop_pid $listener_pid')
  local i
  for i in $(seq 100); do
    [ -s "$device_out/port" ] && { device_port=$(cat "$device_out/port"); return 0; }
    sleep 0.1
  done
  echo "FAIL the device's listener does not start"
  exit 1
}

wait_received() {  # job number at the device
  local i
  for i in $(seq 600); do
    [ -f "$device_out/$1" ] && return 0
    sleep 0.1
  done
  echo "  no job $1 at the device; the server's log ends:"
  grep -E "E \[|\[Job" "$cups_root/log/error_log" | tail -15
  return 1
}

admin() {
  lpadmin "$@" 2>"$scratch/lpadmin" || { cat "$scratch/lpadmin"; echo "FAIL lpadmin $*"; exit 1; }
}

stop_print_server() {
  stop_pid "$listener_pid"
  stop_pid "$cups_pid"
  local left
  left=$(pgrep -af -- "$work" || true)
  [ -z "$left" ] || { echo "  still running: $left"; return 1; }
}
