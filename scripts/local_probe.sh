# Sourced by the scripts that start the monitor: its reachability probe asks a server of
# their own on 127.0.0.1 instead of public addresses, so nothing is looked up or sent off
# the machine. Needs $here and $work, and the pids array of the caller's cleanup.

# start_probe_server: starts the server; sets probe_url and probe_log.
start_probe_server() {
  probe_log=$work/probe.log
  : >"$probe_log"
  python3 "$here/scripts/local_net.py" http "$work/probe.port" "$probe_log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/probe.port" ] && break; sleep 0.1; done
  [ -s "$work/probe.port" ] || { echo "the local probe server did not start" >&2; exit 1; }
  probe_url=http://127.0.0.1:$(cat "$work/probe.port")/
}

# point_probe_at INI: every probe address of that WLAN.INI becomes probe_url.
point_probe_at() { sed -i "s|^URL\([1-5]\)=.*|URL\1=$probe_url|" "$1"; }
