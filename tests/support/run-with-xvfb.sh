#!/bin/sh
# Runs a test binary on its own virtual X display, with its own session bus
# as a desktop has (without one, libdbus would try to launch one for the
# display). xvfb-run -a takes the first free display number and tries the
# next one when another run took it first, so tests can run in parallel.
# Listing the tests needs neither. Exits 77 (skipped) when a tool is missing.
for argument in "$@"; do
  if [ "$argument" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done
for tool in xvfb-run xauth dbus-run-session; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$@"
