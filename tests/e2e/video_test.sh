#!/usr/bin/env bash
# Video recordings of the real binary, headless, read back with ffprobe and
# decoded whole with ffmpeg: size, rate, every frame, codec and pixel format;
# a quit signal mid-run still leaves a whole video; a FIFO gets one as it
# runs; a write that fails says the recording is incomplete.
set -u
embrel=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare ffprobe ffmpeg

# One field of the video stream, counting the frames by decoding them.
field() { ffprobe -v error -count_frames -select_streams v:0 -show_entries "stream=$2" -of csv=p=0 "$1"; }
# Decodes every frame; anything ffmpeg says is a fault.
decodes() { [[ -z $(ffmpeg -nostdin -v error -i "$1" -f null - 2>&1) ]]; }
# "codec width height pixel-format rate frames", as ffprobe reads them.
summary() { field "$1" codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames | tr ',' ' '; }

# suffix | codec | frames | --max-fps | rate: five seconds with no limit
# (taken as 60 a second), and a slower pace.
while read -r suffix codec frames fps rate; do
  name="$frames frames as .$suffix at max-fps $fps"
  video=$work/run.$suffix
  rm -f "$video"
  args=(--headless --frames "$frames" --record "$video")
  [[ $fps != none ]] && args+=(--max-fps "$fps")
  "$embrel" "${args[@]}" </dev/null >"$work/out" 2>"$work/err"
  status=$?
  want="$codec 640 480 yuv420p $rate/1 $frames"
  got=$(summary "$video" 2>&1)
  bytes=$(stat -c %s "$video" 2>/dev/null || echo 0)
  if [[ $status != 0 ]]; then bad "$name: exit status $status"
  elif [[ -s $work/err ]]; then bad "$name: said something"
  elif [[ $got != "$want" ]]; then bad "$name: ffprobe reads '$got', expected '$want'"
  elif ! decodes "$video"; then bad "$name: does not decode cleanly"
  elif ((frames == 300 && bytes > 4 * 1024 * 1024)); then bad "$name: $bytes bytes, over 4 MB"
  elif [[ -n $(find "$work" -maxdepth 1 -name '.run.*') ]]; then bad "$name: a temporary file is left"
  else ok "$name: $got, $bytes bytes"; fi
done <<'EOF'
mp4 h264 300 none 60
webm vp9 300 none 60
mp4 h264 45 30 30
webm vp9 45 30 30
EOF

# A quit signal mid-run ends it as Escape does: silent, and a video that
# plays to its last frame; then the process dies by the signal (143).
for suffix in mp4 webm; do
  name="SIGTERM during a .$suffix recording"
  video=$work/sig.$suffix
  "$embrel" --headless --max-fps 60 --record "$video" >"$work/out" 2>"$work/err" &
  pid=$!
  temporary "$work" "sig.$suffix" "$pid" >/dev/null || { bad "$name: never started recording"; kill -KILL "$pid"; continue; }
  sleep 1
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  frames=$(field "$video" nb_read_frames 2>/dev/null)
  if [[ $status != 143 ]]; then bad "$name: exit status $status, not SIGTERM's 143"
  elif [[ -s $work/err ]]; then bad "$name: said something"
  elif ! decodes "$video" || ! ((${frames:-0} > 0)); then bad "$name: the video is not whole"
  else ok "$name: $frames frames, whole"; fi
done

# A FIFO cannot be sought in: the video goes out as it is made (MP4 in
# fragments), and what the reader got plays; a reader that goes away is a
# write error.
for suffix in mp4 webm; do
  fifo=$work/pipe.$suffix
  rm -f "$fifo"
  mkfifo "$fifo"
  cat "$fifo" >"$work/piped.$suffix" &
  reader=$!
  timeout 60 "$embrel" --headless --frames 120 --record "$fifo" >"$work/out" 2>"$work/err"
  status=$?
  wait "$reader"
  frames=$(field "$work/piped.$suffix" nb_read_frames 2>/dev/null)
  if [[ $status != 0 ]]; then bad ".$suffix into a FIFO: exit status $status"
  elif [[ ${frames:-0} != 120 ]] || ! decodes "$work/piped.$suffix"; then bad ".$suffix into a FIFO: read back ${frames:-nothing}"
  else ok ".$suffix into a FIFO: 120 frames as it ran"; fi

  rm -f "$fifo"
  mkfifo "$fifo"
  head -c 4000 "$fifo" >/dev/null &
  reader=$!
  timeout 60 "$embrel" --headless --frames 600 --record "$fifo" >"$work/out" 2>"$work/err"
  status=$?
  wait "$reader"
  want="embrel: cannot write $fifo: Broken pipe; the recording is incomplete"
  if [[ $status != 1 ]]; then bad ".$suffix FIFO reader quits: exit status $status"
  elif [[ $(cat "$work/err") != "$want" ]]; then bad ".$suffix FIFO reader quits: expected the line '$want'"
  else ok ".$suffix FIFO reader that quits is a write error"; fi
done

# Writes that fail: a folder that is not there (nothing was written), a
# file size limit (what was written is removed), /dev/full (in place).
ln -s /dev/full "$work/full.webm"
while IFS='|' read -r path limit line; do
  rm -f "$work"/.*.tmp* 2>/dev/null
  (ulimit -f "$limit"; trap '' XFSZ; exec "$embrel" --headless --frames 600 --record "$path" </dev/null) \
    >"$work/out" 2>"$work/err"
  status=$?
  if [[ $status != 1 ]]; then bad "$path: exit status $status"
  elif [[ $(cat "$work/err") != "embrel: cannot write $path: $line" ]]; then bad "$path: expected the line '$line'"
  elif [[ -e $path && ! -L $path ]] || [[ -n $(find "$work" -maxdepth 1 -name '.*.tmp*') ]]; then bad "$path: left a file"
  else ok "$path: $line"; fi
done <<EOF
$work/no/such/dir/run.mp4|unlimited|No such file or directory
$work/limit.mp4|200|File too large; the recording is incomplete and was removed
$work/limit.webm|200|File too large; the recording is incomplete and was removed
$work/full.webm|unlimited|No space left on device; the recording is incomplete
EOF

script_end
