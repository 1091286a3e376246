#!/usr/bin/env bash
# Builds the clang preset and runs both login-file fuzz targets from the generated seeds:
# scripts/fuzz-login-files.sh [runs-per-target] (default 500000). Any crash, leak or
# sanitizer report fails; the findings are left in build-fuzz/findings/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-500000}
cd "$root"
cmake --preset clang >/dev/null
cmake --build build-fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for target in users login; do
  cp -r "build-fuzz/fuzz-seeds/$target" "$scratch/$target"
  echo "fuzz_${target}_file: $runs runs"
  log="$scratch/$target.log"
  if ! "build-fuzz/bin/fuzz_${target}_file" -runs="$runs" -max_len=4096 -rss_limit_mb=1024 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/${target}-" "$scratch/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_${target}_file: finding (see build-fuzz/findings/)"
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$log"
done
echo "fuzz: no findings"
