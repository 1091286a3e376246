#!/usr/bin/env bash
# Builds one preset and runs every test through CTest: scripts/run-tests.sh [default|asan]
# The suites run on the offscreen platform inside a private D-Bus session with an
# unlocked gnome-keyring and fresh XDG folders, so the secret-store tests use a real store.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
"$root/scripts/build.sh" "$preset"
export QT_QPA_PLATFORM=offscreen
if [ "$(id -u)" -eq 0 ]; then
  # Chromium's sandbox refuses to run as root; only the tests turn it off.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ "$preset" = asan ]; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  # Full stacks (not only the frame-pointer walk): the suppressions name functions inside
  # system libraries built without frame pointers.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
fi
exec dbus-run-session -- "$root/scripts/with-keyring.sh" \
  ctest --preset "$preset" --output-on-failure -j "$(nproc)" "${@:2}"
