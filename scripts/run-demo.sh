#!/usr/bin/env bash
# Builds and runs the demo host. Without a display it renders the window to
# build/qvdemo.png instead (pass --screenshot FILE [--page NAME] to choose).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
demo="$root/build/bin/qvdemo"
if [ $# -gt 0 ]; then
  exec "$demo" "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo"
else
  QT_QPA_PLATFORM=offscreen "$demo" --screenshot "$root/build/qvdemo.png"
  echo "no display: the demo window was rendered to $root/build/qvdemo.png"
fi
