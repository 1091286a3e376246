#!/usr/bin/env bash
# Checks that every listed class is exported with its meta-object and that the
# library has no dynamic initialisers.
set -u
lib=$1
list=$2
status=0
syms=$(nm -DC --defined-only "$lib")
while read -r cls; do
  case "$cls" in ''|'#'*) continue ;; esac
  # Structs of static functions have neither a meta-object nor a constructor.
  if ! grep -q " ${cls}::staticMetaObject\$" <<<"$syms" && ! grep -q " ${cls}::${cls}(" <<<"$syms" \
     && ! grep -qE " ${cls}::[A-Za-z_][A-Za-z0-9_]*\(" <<<"$syms"; then
    echo "not exported: $cls"
    status=1
  fi
done < "$list"
inits=$(nm "$lib" | grep -c '_GLOBAL__sub_I_' || true)
if [ "$inits" != "0" ]; then
  echo "global constructors in $lib:"
  nm "$lib" | grep '_GLOBAL__sub_I_'
  status=1
fi
exit $status
