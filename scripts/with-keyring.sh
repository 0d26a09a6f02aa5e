#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with an unlocked
# gnome-keyring (Secret Service) in a throw-away HOME, so keychain tests
# never touch a real user's secrets. Preferences, cache and state go to that HOME too, and are
# removed with it when the command ends.
set -euo pipefail
tmp_home=$(mktemp -d)
trap 'rm -rf "$tmp_home"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -p "$tmp_home/.local/share/keyrings" "$tmp_home/.cache"
export HOME="$tmp_home" XDG_DATA_HOME="$tmp_home/.local/share" XDG_CACHE_HOME="$tmp_home/.cache"
export XDG_CONFIG_HOME="$tmp_home/.config" XDG_STATE_HOME="$tmp_home/.local/state"
export XDG_RUNTIME_DIR="$tmp_home/run"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
# Not exec: the trap above removes the throw-away HOME once the command is done.
dbus-run-session --dbus-daemon="$(cd "$(dirname "$0")" && pwd)/quiet-dbus-daemon.sh" -- bash -c '
  printf "quillowmarsten-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
  exec "$@"' bash "$@"
