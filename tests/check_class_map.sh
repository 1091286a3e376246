#!/usr/bin/env bash
# Checks the class map of CONTRIBUTING.md against the tree: one row per exported class
# (tests/exported-classes.txt) and no other; its header declares it; its source folder defines
# its members (include/ for a class defined wholly in its header); each of its suites is a
# registered suite whose source includes that header.
set -u
root=$1
map=$root/CONTRIBUTING.md
list=$root/tests/exported-classes.txt
lib_dirs="controls timeline frame web trees ptz"
status=0
fail() {
  echo "$*"
  status=1
}
# A row: | `Class` | `include/Header.h` | `folder/` | `tst_a`, `tst_b` |
rows=$(grep -E '^\| `[A-Za-z_][A-Za-z0-9_]*` \|' "$map")
field() { cut -d'|' -f"$1" <<<"$2" | tr -d ' `'; }

while read -r cls; do
  case "$cls" in '' | '#'*) continue ;; esac
  row=$(grep -E "^\| \`$cls\` \|" <<<"$rows")
  if [ -z "$row" ]; then
    fail "missing from the map: $cls"
    continue
  fi
  header=$(field 3 "$row")
  folder=$(field 4 "$row")
  folder=${folder%/}
  suites=$(field 5 "$row" | tr ',' ' ')
  if ! grep -qE "^(class|struct) ([A-Z_]+_EXPORT )?$cls( |:|\{|\$)" "$root/$header" 2>/dev/null; then
    fail "$cls: not declared in $header"
  fi
  # A member defined at the start of a line: "void Class::name(", "Class::Class(".
  defined_in=$(cd "$root" && grep -rlE "^([^ /#][^;]*[^A-Za-z0-9_:])?$cls::~?[A-Za-z_][A-Za-z0-9_]* *\(" --include='*.cpp' $lib_dirs \
    | cut -d/ -f1 | sort -u)
  if [ "$folder" = include ]; then
    [ -z "$defined_in" ] || fail "$cls: defined in $defined_in, not wholly in $header"
  elif ! grep -qx "$folder" <<<"$defined_in"; then
    fail "$cls: no member defined in $folder/ (found: ${defined_in:-none})"
  fi
  [ -n "$suites" ] || fail "$cls: no suite"
  for suite in $suites; do
    src=$(find "$root/tests" -name "$suite.cpp" | head -n1)
    if [ -z "$src" ]; then
      fail "$cls: no suite $suite"
      continue
    fi
    grep -qE "^(qv_add_test\(|add_test\(NAME )$suite( |\$)" "$(dirname "$src")/CMakeLists.txt" \
      || fail "$cls: $suite is not registered"
    # The suite's source, or a fixture header of the tests it includes, includes the header.
    fixtures=$(sed -nE 's|^#include "(tests/[^"]+\.h)"|'"$root"'/\1|p' "$src")
    grep -qsE "^#include [<\"]$(basename "$header")[>\"]" "$src" $fixtures \
      || fail "$cls: $suite does not include $(basename "$header")"
  done
done <"$list"

while read -r row; do
  cls=$(field 2 "$row")
  grep -qx "$cls" "$list" || fail "in the map but not an exported class: $cls"
done <<<"$rows"
exit $status
