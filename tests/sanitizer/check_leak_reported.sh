#!/usr/bin/env bash
# check_leak_reported.sh PROGRAM SUPPRESSIONS: PROGRAM leaks once from a timer slot; LeakSanitizer
# must report that leak with the suppressions in force and full stacks, and the slot must have
# run under the GLib dispatcher (where system-library frames lie below every callback).
set -uo pipefail
program=$1
supp=$2
out=$(ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$supp:fast_unwind_on_malloc=0:print_suppressions=1" \
  QT_QPA_PLATFORM=offscreen "$program" 2>&1)
status=$?
fail() {
  printf '%s\n' "$out"
  echo "FAIL: $1"
  exit 1
}
grep -q 'dispatcher: QEventDispatcherGlib' <<<"$out" || fail "the slot did not run under the GLib dispatcher"
[ "$status" -ne 0 ] || fail "the program exited 0: no leak was reported"
grep -q 'ERROR: LeakSanitizer: detected memory leaks' <<<"$out" || fail "no leak report"
grep -q 'qvDeliberateLeak' <<<"$out" || fail "the report does not name the leaking function"
echo "PASS: the deliberate leak is reported"
