#!/usr/bin/env bash
# The D-Bus daemon of the private sessions (scripts/with-keyring.sh). Run as root where the open
# file limit cannot be raised (a container, a CI runner), it reports that on every start; that
# one line is all this drops.
set -euo pipefail
# The filter must not hold the pipe the daemon tells its address on, or the session never starts.
address_fd=""
for ((i = 1; i <= $#; i++)); do
  case "${!i}" in
    --print-address=*) address_fd=${!i#*=} ;;
    --print-address) j=$((i + 1)); address_fd=${!j:-} ;;
  esac
done
filter() {
  [[ "$address_fd" =~ ^[0-9]+$ ]] && eval "exec $address_fd>&-"
  exec grep -v --line-buffered 'Failed to set fd limit'
}
exec dbus-daemon "$@" 2> >(filter >&2)
