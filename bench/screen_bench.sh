#!/bin/bash
# What a run on screen costs the machine, on X11 and on Wayland side by side
# in one sitting: the CPU time a second (utime + stime of /proc/PID/stat,
# every thread) of Embrel and of the display server or compositor, full
# screen at 1920 x 1080 and in a 640 x 480 window, at 60 frames a second,
# and the same a frame (the frames from --stats, as a nested weston may show
# fewer than 60 a second). X11 is an Xvfb; weston runs with --use-pixman,
# nested in an Xvfb of its own through its X11 backend (that Xvfb's time is
# given apart, not counted with weston's); sway runs headless with pixman,
# as an ordinary user. A timed test cannot say this: speed is measured.
#
#   bench/screen_bench.sh [--seconds S] [--warmup S] [--runs N] [--only x11,weston,sway] [EMBREL]
#
# EMBREL is build/embrel by default. Each case is measured S seconds (10)
# after S of warm-up (3), N times (3), the cases in turn within each round,
# so that a machine whose speed drifts moves them alike; the table gives the
# lowest and highest of each figure, and the ratios to X11 are taken round
# by round. EMBREL_SCANOUT in the environment is passed on to every run
# (the scan-out column says which way ran). Pin it with taskset to keep
# other work off its processors: taskset -c 2-7 bench/screen_bench.sh
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=10
warmup=3
runs=3
only=x11,weston,sway
embrel=$here/../build/embrel
while (($#)); do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -u/p' "${BASH_SOURCE[0]}" | sed -e '/^set -u/d' -e 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "screen_bench: unknown option $1" >&2; exit 2 ;;
    *) embrel=$1; shift ;;
  esac
done
[[ -x $embrel ]] || { echo "screen_bench: no program at $embrel (make build first)" >&2; exit 2; }
for n in "$seconds" "$warmup" "$runs"; do
  [[ $n =~ ^[0-9]+$ ]] && ((n > 0)) || { echo "screen_bench: not a whole number above 0: $n" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "screen_bench: Xvfb is needed (tools/install-deps test)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
sway_run=
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work" ${sway_run:+"$sway_run"}
}
trap cleanup EXIT
trap 'exit 130' INT TERM
tick_ms=$((1000 / $(getconf CLK_TCK)))

# utime + stime of a process, in clock ticks.
ticks() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return; }
  stat=${stat##*) }
  # shellcheck disable=SC2086  # the fields, split
  set -- $stat
  echo $((${12} + ${13}))
}

# An Xvfb of the size given: sets xvfb_pid and xvfb_display.
start_xvfb() {
  local fd=$work/displayfd.$RANDOM
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$fd" 2>/dev/null &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 200); do [[ -s $fd ]] && break; sleep 0.05; done
  [[ -s $fd ]] || { echo "screen_bench: Xvfb did not start" >&2; exit 1; }
  xvfb_display=:$(head -n1 "$fd")
}

# weston with pixman, nested in an Xvfb of its own with its 1920 x 1080
# output: sets weston_pid, weston_xvfb_pid and weston_socket.
start_weston() {
  start_xvfb 1936x1080
  weston_xvfb_pid=$xvfb_pid
  mkdir -m 0700 "$work/weston-run"
  weston_socket=embrel-bench-$$
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n[input-method]\npath=/bin/true\n' \
    >"$work/weston.ini"
  DISPLAY=$xvfb_display XDG_RUNTIME_DIR=$work/weston-run weston --config="$work/weston.ini" \
    --backend=x11-backend.so --use-pixman --width=1920 --height=1080 --socket="$weston_socket" \
    --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  pids+=("$weston_pid")
  for _ in $(seq 200); do
    [[ -S $work/weston-run/$weston_socket ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "screen_bench: weston did not start:" >&2
  cat "$work/weston.log" >&2
  exit 1
}

# sway headless with pixman and one 1920 x 1080 output, its own runtime
# folder; as nobody where this runs as root (sway is not run as root):
# sets sway_pid, sway_run and sway_socket. A window that is not full screen
# floats at the size it asks for.
start_sway() {
  sway_run=$(mktemp -d)
  local as=()
  if ((EUID == 0)); then
    chown 65534:65534 "$sway_run"
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  printf 'output HEADLESS-1 mode 1920x1080\nxwayland disable\nfor_window [app_id="embrel"] floating enable\n' \
    >"$sway_run/sway.conf"
  chmod 0644 "$sway_run/sway.conf"
  "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$sway_run" XDG_RUNTIME_DIR="$sway_run" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$sway_run/sway.conf" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  pids+=("$sway_pid")
  local socket
  for _ in $(seq 200); do
    socket=$(find "$sway_run" -maxdepth 1 -type s -name 'wayland-*' 2>/dev/null | head -n1)
    [[ -n $socket ]] && { sway_socket=${socket##*/}; return 0; }
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "screen_bench: sway did not start:" >&2
  cat "$work/sway.log" >&2
  exit 1
}

# measure DISPLAY WINDOW SERVER_PID UNDER_PID ENV...: one run of Embrel on
# that display, full or windowed; prints "fps embrel_ms server_ms under_ms
# way" (CPU milliseconds a second; under_ms 0 where nothing is under it).
measure() {
  local window=$2 server=$3 under=$4
  shift 4
  local args=(--max-fps 60 --stats)
  [[ $window == windowed ]] && args+=(--windowed)
  rm -rf "$work/config"
  env XDG_CONFIG_HOME="$work/config" XDG_PICTURES_DIR="$work/pictures" "$@" "$embrel" "${args[@]}" \
    >/dev/null 2>"$work/err" &
  local pid=$!
  pids+=("$pid")
  sleep "$warmup"
  local t0 e0 s0 u0 t1 e1 s1 u1
  t0=$(date +%s%N) e0=$(ticks "$pid") s0=$(ticks "$server") u0=0
  ((under)) && u0=$(ticks "$under")
  sleep "$seconds"
  t1=$(date +%s%N) e1=$(ticks "$pid") s1=$(ticks "$server") u1=0
  ((under)) && u1=$(ticks "$under")
  local alive=1
  kill -0 "$pid" 2>/dev/null || alive=0
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  local fps way
  fps=$(sed -n 's/^embrel: [0-9]* frames in [0-9.]* s, \([0-9.]*\) frames\/s.*/\1/p' "$work/err")
  way=$(sed -n 's/^  scan-out: \([a-z_-]*\).*/\1/p' "$work/err")
  if ((!alive)) || [[ -z $fps ]]; then
    echo "screen_bench: the run on $1 ($window) ended early or said no rate:" >&2
    head -c 2000 "$work/err" >&2
    echo "- - - - -"
    return
  fi
  awk -v t="$((t1 - t0))" -v tick="$tick_ms" -v fps="$fps" -v way="${way:--}" \
    -v e="$((e1 - e0))" -v s="$((s1 - s0))" -v u="$((u1 - u0))" \
    'BEGIN { sec = t / 1e9; printf "%s %.1f %.1f %.1f %s\n", fps, e * tick / sec, s * tick / sec, u * tick / sec, way }'
}

IFS=, read -r -a displays <<<"$only"
for d in "${displays[@]}"; do
  case $d in
    x11) start_xvfb 1920x1080; x11_pid=$xvfb_pid x11_display=$xvfb_display ;;
    weston) command -v weston >/dev/null && start_weston ;;
    sway) command -v sway >/dev/null && start_sway ;;
    *) echo "screen_bench: no such display: $d (x11, weston, sway)" >&2; exit 2 ;;
  esac
done

# The rows: display, window; each run's figures in $work/fig.DISPLAY.WINDOW.
rows=()
for d in "${displays[@]}"; do rows+=("$d full" "$d windowed"); done
for ((round = 1; round <= runs; round++)); do
  for row in "${rows[@]}"; do
    read -r d window <<<"$row"
    out=$work/fig.$d.$window
    case $d in
      x11) measure x11 "$window" "$x11_pid" 0 env -u WAYLAND_DISPLAY DISPLAY="$x11_display" \
        SDL_VIDEODRIVER=x11 >>"$out" ;;
      weston)
        if [[ -n ${weston_pid:-} ]]; then
          measure weston "$window" "$weston_pid" "$weston_xvfb_pid" env -u DISPLAY \
            XDG_RUNTIME_DIR="$work/weston-run" WAYLAND_DISPLAY="$weston_socket" \
            SDL_VIDEODRIVER=wayland >>"$out"
        fi ;;
      sway)
        if [[ -n ${sway_pid:-} ]]; then
          measure sway "$window" "$sway_pid" 0 env -u DISPLAY XDG_RUNTIME_DIR="$sway_run" \
            WAYLAND_DISPLAY="$sway_socket" SDL_VIDEODRIVER=wayland >>"$out"
        fi ;;
    esac
  done
done

name=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
family=$(sed -n 's/^cpu family[[:space:]]*: //p' /proc/cpuinfo | head -n1)
model=$(sed -n 's/^model[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo "Processor: ${name:-not named} (family ${family:--} model ${model:--}), $(nproc) processors" \
  "to run on; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "Runs: $runs of $seconds s a case after $warmup s, at --max-fps 60, on 1920 x 1080 screens;" \
  "EMBREL_SCANOUT ${EMBREL_SCANOUT:-not set}"
echo
echo "| display | window | scan-out | frames/s | Embrel ms/s | Embrel ms/frame | server ms/s |" \
  "server ms/frame | Embrel + server ms/frame | Embrel a frame, x X11's | with the server, x X11's |" \
  "Xvfb under it ms/s |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for row in "${rows[@]}"; do
  read -r d window <<<"$row"
  label=$d
  case $d in
    x11) label="X11 (Xvfb)" ;;
    weston) label="weston (pixman, nested)" ;;
    sway) label="sway (pixman, headless)" ;;
  esac
  shown=$([[ $window == full ]] && echo "full screen" || echo "640 x 480")
  fig=$work/fig.$d.$window
  if [[ ! -s $fig ]]; then
    echo "| $label | $shown | - | not measured: no $d | - | - | - | - | - | - | - | - |"
    continue
  fi
  # Each run's line beside the X11 run of the same round and window.
  x11=$work/fig.x11.$window
  [[ -s $x11 ]] || x11=/dev/null
  paste -d' ' "$fig" "$x11" | awk -v label="$label" -v shown="$shown" \
    -v d="$d" '
    function range(a, n, digits,   i, lo, hi, f) {
      lo = hi = ""
      for (i = 1; i <= n; i++) {
        if (a[i] == "") continue
        if (lo == "" || a[i] < lo) lo = a[i]
        if (hi == "" || a[i] > hi) hi = a[i]
      }
      if (lo == "") return "-"
      f = "%." digits "f"
      lo = sprintf(f, lo); hi = sprintf(f, hi)
      return lo == hi ? lo : lo "-" hi
    }
    {
      n++
      if ($1 == "-" || $1 <= 0) next
      way[$5] = 1
      fps[n] = $1; e[n] = $2; s[n] = $3; u[n] = $4
      ef[n] = $2 / $1; sf[n] = $3 / $1; both[n] = ($2 + $3) / $1
      if (d != "x11" && NF >= 10 && $6 != "-" && $6 > 0) {
        xe = $7 / $6; xb = ($7 + $8) / $6
        if (xe > 0) re[n] = ef[n] / xe
        if (xb > 0) rb[n] = both[n] / xb
      }
    }
    END {
      w = ""
      for (k in way) w = w (w == "" ? "" : ", ") k
      if (w == "") w = "-"
      printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", label, shown, w,
        range(fps, n, 1), range(e, n, 0), range(ef, n, 2), range(s, n, 0), range(sf, n, 2),
        range(both, n, 2), d == "x11" ? "1" : range(re, n, 2), d == "x11" ? "1" : range(rb, n, 2),
        d == "weston" ? range(u, n, 0) : "-"
    }'
done
