#!/usr/bin/env bash
# Runs a command against a private X server with a light window manager, a
# system tray and (when available) a null sound sink, then tears them down.
#   scripts/with-xvfb.sh COMMAND [ARGS...]
set -uo pipefail

pick_display() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
      echo "$n"; return 0
    fi
  done
  return 1
}

num=$(pick_display) || { echo "with-xvfb: no free display number" >&2; exit 1; }
export DISPLAY=":${num}"
pids=()
made_runtime=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -n "$made_runtime" ] && rm -rf "$made_runtime"
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
if ! xdpyinfo >/dev/null 2>&1; then
  echo "with-xvfb: Xvfb did not start on $DISPLAY" >&2
  exit 1
fi

if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
fi
if command -v trayer >/dev/null; then
  trayer --edge bottom --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
  pids+=($!)
fi

if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/suite-runtime-XXXXXX)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  made_runtime=$XDG_RUNTIME_DIR
fi
if command -v pulseaudio >/dev/null && [ -z "${PULSE_SERVER:-}" ]; then
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L module-null-sink -L module-native-protocol-unix -L module-always-sink >/dev/null 2>&1 &
  pids+=($!)
  # Tests move XDG_RUNTIME_DIR into a sandbox of their own; name the socket outright.
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
fi
sleep 0.5

"$@"
