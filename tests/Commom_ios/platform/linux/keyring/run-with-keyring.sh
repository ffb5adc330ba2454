#!/bin/sh
# Runs a test binary against a private Secret Service: a fresh session bus and
# a gnome-keyring whose new login keyring is unlocked with a test password, all
# under a throw-away home folder. Exits 77 (skipped) when that cannot be set up.
set -u
for tool in dbus-run-session gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
  dbus-run-session -- sh -c '
    if ! printf "velmora-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
      echo "skipped: gnome-keyring-daemon could not start"
      exit 77
    fi
    exec "$@"' sh "$@"
