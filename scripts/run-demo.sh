#!/usr/bin/env bash
# Builds the demo dashboard and the app, starts the dashboard on https://127.0.0.1:8443 (the
# app's default address), stores the dashboard's read-only token in the keychain the way the app
# does, then runs the app trusting the dashboard's own certificate: it opens connected, showing
# live data. Closing the app stops the dashboard.
#
#   bash scripts/run-demo.sh [--first-start] [demo dashboard arguments...]
#
# --first-start  stores nothing and removes the app's stored token instead, and starts from empty
#                demo preferences and cache (no tutorial progress, theme or saved data), so the
#                app starts at its welcome page and, once connected, shows the tour after the
#                first data; the script prints the token to paste.
# Other arguments go to the demo dashboard (e.g. --scenario empty).
#
# Without a running Secret Service (a server, a container) the app runs in a private D-Bus
# session with a keyring of its own, unlocked and thrown away when the app closes.
set -euo pipefail
cd "$(dirname "$0")/.."

first_start=false
demo_args=()
for arg in "$@"; do
  case "$arg" in
    --first-start) first_start=true ;;
    *) demo_args+=("$arg") ;;
  esac
done

# The app opens a window: without a display it could only fail after minutes of building.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<'MSG'
run-demo: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the app
has no window to open. On a machine without a screen, run the demo on a virtual one and take
a picture of it after a minute:

    xvfb-run -a -s "-screen 0 900x900x24" bash -c \
      'bash scripts/run-demo.sh & sleep 60; import -window root demo.png; kill $!; wait'

MSG
  exit 2
fi

targets=(quillowmarsten-demo-dashboard quillowmarsten)
# A build made before has its packages and its configuration: Ninja alone brings it up to date
# (and reconfigures by itself when a CMake list changed).
if [[ -f build/build.ninja && -f build/CMakeCache.txt ]] &&
  grep -q '^QM_BUILD_APP:BOOL=ON' build/CMakeCache.txt; then
  cmake --build build --parallel "$(nproc)" --target "${targets[@]}"
else
  bash scripts/setup.sh
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_APP=ON \
    ${launcher[@]+"${launcher[@]}"} >/dev/null
  cmake --build build --parallel "$(nproc)" --target "${targets[@]}"
fi

state_dir="${XDG_STATE_HOME:-$HOME/.local/state}/quillowmarsten-demo"
mkdir -p -m 0700 "$state_dir"
ca="$state_dir/demo-ca.pem"
token_file="$state_dir/demo-token"
# The keychain service the app was built with.
app_id=$(sed -n 's/^QM_APP_ID:[A-Z]*=//p' build/CMakeCache.txt)

# Qt warns on every start when the session has no runtime directory; a private one will do.
runtime_dir=""
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  runtime_dir=$(mktemp -d)
  chmod 0700 "$runtime_dir"
  export XDG_RUNTIME_DIR="$runtime_dir"
fi

# The dashboard's first line tells its address and token; the rest is for people running it
# by hand and is dropped here.
coproc DEMO { exec build/tools/demo-dashboard/quillowmarsten-demo-dashboard \
  --port 8443 --cert-out "$ca" --token-file "$token_file" ${demo_args[@]+"${demo_args[@]}"}; }
demo_pid=$DEMO_PID
app_pid=""
cleanup() {
  # The app runs in a process group of its own (with its private session, when there is one).
  [[ -n "$app_pid" ]] && kill -TERM -- "-$app_pid" 2>/dev/null
  kill -TERM "$demo_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  [[ -n "$runtime_dir" ]] && rm -rf "$runtime_dir"
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

ready=""
if ! IFS= read -r -t 60 ready <&"${DEMO[0]}" || [[ "$ready" != READY\ * ]]; then
  echo "run-demo: the demo dashboard did not start" >&2
  exit 1
fi
read -r _ address token_field _ <<<"$ready"
token="${token_field#token=}"
exec {demo_out}<&"${DEMO[0]}"
cat <&"$demo_out" >/dev/null &

secret_service_running() {
  [[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]] || return 1
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
    grep -q 'boolean true'
}

# Runs the app after storing (or removing) the token; in the private session when there is one.
# The item matches what the app's keychain writes: service and account as attributes, the token
# as Base64 of its UTF-8 bytes. The token travels in the environment, never on a command line
# that other users could read.
launch() {
  local first_start=$1 app_id=$2 ca=$3
  secret-tool clear user quilmar.api.token server "$app_id" 2>/dev/null || true
  if [[ "$first_start" != true ]]; then
    printf '%s' "$QM_DEMO_TOKEN" | base64 -w0 |
      secret-tool store --label="$app_id" user quilmar.api.token server "$app_id" type base64
  fi
  unset QM_DEMO_TOKEN
  exec build/src/app/quillowmarsten --ca-file "$ca"
}
launch_args=("$first_start" "$app_id" "$ca")
export QM_DEMO_TOKEN="$token"

echo
echo "  Demo dashboard: $address (the app's default address)"
if [[ "$first_start" == true ]]; then
  cat <<MSG

  First start: the app shows its welcome page. Choose "Подключить", paste this
  read-only token into "Токен доступа", keep the address, choose "Сохранить и
  проверить" and then "Готово"; the tour starts by itself after the first data:

      $token
MSG
else
  echo "  The app opens connected: its token is stored in the keychain."
fi
echo "  The token is kept in $token_file; delete that file for a new one."

export -f launch
if secret_service_running; then
  if [[ "$first_start" != true ]]; then
    echo "  (This replaces the token stored for the app in your keyring.)"
  fi
  echo
  # Preferences and cache of the demo's own, so the app's real ones stay as they are.
  export XDG_CONFIG_HOME="$state_dir/config" XDG_CACHE_HOME="$state_dir/cache"
  # A first start remembers nothing: no tutorial progress, preferences or cached day data.
  if [[ "$first_start" == true ]]; then
    rm -rf -- "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  fi
  setsid bash -c 'launch "$@"' bash "${launch_args[@]}" &
else
  echo "  No Secret Service is running here: the app runs in a private D-Bus session with a"
  echo "  keyring of its own, which is thrown away when the app closes."
  echo
  setsid bash scripts/with-keyring.sh bash -c 'launch "$@"' bash "${launch_args[@]}" &
fi
app_pid=$!
# Waiting in the background lets a signal to this script stop the app and the dashboard.
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
