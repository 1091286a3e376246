#!/usr/bin/env bash
# Builds the demo and renders every tab at scale 1 and 2 into docs/screenshots/ (offscreen, no
# display): scripts/screenshots.sh [build-dir] (default: the default preset's build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  (cd "$root" && cmake --preset default >/dev/null)
fi
dir=${1:-$root/build}
cmake --build "$dir" --target qvdemo >/dev/null
bin=$dir/bin/qvdemo
out=$root/docs/screenshots
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
if [ "$(id -u)" -eq 0 ]; then
  # Only so that the web page tab renders when this runs as root.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
for page in Controls Live "Time line" Playback PTZ Resources "Video window" "Video window/Overlays" "Web page" Frame; do
  name=$(echo "$page" | tr 'A-Z /' 'a-z--')
  for scale in 1 2; do
    suffix=""
    [ "$scale" = 1 ] || suffix="@${scale}x"
    "$bin" --screenshot "$out/$name$suffix.png" --page "$page" --scale "$scale" >/dev/null 2>&1
  done
done
ls "$out"
