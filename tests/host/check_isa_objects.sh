#!/usr/bin/env bash
# The AVX2 and AVX-512 objects are compiled for instruction sets that not every processor has.
# Any weak (inline or template) definition in them could be chosen by the linker for callers on
# other processors, so they must define nothing weak: only their one entry point each.
set -euo pipefail
status=0
for object in "$@"; do
  case $object in
    *key_search_avx2* | *key_search_avx512*) ;;
    *) continue ;;
  esac
  # DW.ref.* are the exception-handling personality's data references, not code.
  weak=$(nm -C --defined-only "$object" | awk '$2 ~ /^[WVu]$/ && $3 !~ /^DW\.ref\./')
  if [ -n "$weak" ]; then
    echo "weak definitions in $object:"
    echo "$weak"
    status=1
  else
    echo "$(basename "$object"): $(nm -C --defined-only "$object" | awk '$2 == "T" {$1 = $2 = ""; print}')"
  fi
done
exit $status
