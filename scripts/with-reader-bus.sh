#!/usr/bin/env bash
# Runs a command where Qt tells assistive technologies what happens, as on a desktop with a
# screen reader running: an X server of its own (Xvfb), Qt's xcb platform, and the accessibility
# bus in a private D-Bus session. On the offscreen platform Qt hands no accessibility event to
# anyone, so the tests of what the desktop's bridge is handed run here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ]; then
  echo "with-reader-bus: $launcher is missing (Debian package at-spi2-core)" >&2
  exit 1
fi
# Not exec: the trap above removes the run folder once the command is done.
dbus-run-session --dbus-daemon="$here/quiet-dbus-daemon.sh" -- \
  xvfb-run -a -s "-screen 0 1024x1024x24" bash -c '
  "$0" --launch-immediately >/dev/null 2>&1 &
  launcher_pid=$!
  trap "kill $launcher_pid 2>/dev/null" EXIT
  # Qt switches its bridge on once the accessibility bus has its name on the session bus.
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true; do
    kill -0 "$launcher_pid" 2>/dev/null || { echo "with-reader-bus: no accessibility bus" >&2; exit 1; }
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${@}"' "$launcher" "$@"
