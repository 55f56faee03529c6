#!/usr/bin/env bash
# Checks a built plug-in DLL's PE headers with objdump (check_pe.sh OBJDUMP DLL PROCESSOR VERSION): the machine, exactly the nine export
# names, the decorated name of GetVersion at GetVersion's own address, only Windows system DLLs
# among the imports (no runtime DLL to ship), an entry point, the version resource; and its code:
# no aligned vector move to or from a stack address, which would fault on a stack that is less
# aligned than the compiler assumed.
set -euo pipefail
objdump=$1 dll=$2 processor=$3 version=$4

headers=$("$objdump" -p "$dll")
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

case $processor in
  x86) format=pei-i386 ;;
  *) format=pei-x86-64 ;;
esac
grep -q "file format $format" <<<"$headers" || fail "machine: expected $format"

# [Ordinal/Name Pointer] Table rows: "[   i] Name", i indexing the Export Address Table.
names=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^$/ {on = 0}
             on {sub(/^[ \t]*\[ *[0-9]+\] /, ""); print}' <<<"$headers" | sort | tr '\n' ' ')
expected='?GetVersion@@YAHPB_W0HAAPADH@Z GetCountry GetMaker GetPluginAuthor GetPluginInfo GetPluginVersion GetTitle GetVersion GetYear '
[ "$names" = "$expected" ] || fail "exports: [$names] expected [$expected]"

address_of() {
  local index
  index=$(awk -v name="$1" '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^$/ {on = 0}
               on {n = $0; sub(/^[ \t]*\[ */, "", n); i = n; sub(/\].*/, "", i); sub(/^[0-9]+\] /, "", n);
                   if (n == name) print i}' <<<"$headers")
  awk -v i="$index" '/^Export Address Table -- Ordinal Base/ {on = 1; next} on && /^$/ {on = 0}
       on {r = $0; sub(/^[ \t]*\[ */, "", r); j = r; sub(/\].*/, "", j); if (j == i) print $(NF - 2)}' \
    <<<"$headers"
}
plain=$(address_of GetVersion)
decorated=$(address_of '?GetVersion@@YAHPB_W0HAAPADH@Z')
[ -n "$plain" ] && [ "$plain" = "$decorated" ] ||
  fail "GetVersion at [$plain], decorated name at [$decorated]"

imports=$(awk '/DLL Name:/ {print $3}' <<<"$headers" | sort -u)
for dll_name in $imports; do
  shopt -s nocasematch
  case $dll_name in
    kernel32.dll | msvcrt.dll | api-ms-win-crt-*.dll) ;;
    *) fail "imports $dll_name, which is not part of Windows" ;;
  esac
  shopt -u nocasematch
done

entry=$(awk '/AddressOfEntryPoint/ {print $2}' <<<"$headers")
[ -n "$entry" ] && [ "$((16#$entry))" -ne 0 ] || fail "no entry point"

# The version resource, as Windows shows it in the file's properties (UTF-16 strings).
resource=$(strings -el "$dll" | tr '\n' '|')
for pair in "ProductName|Vorpelquist_to_Quillmoor" "OriginalFilename|Vorpelquist_to_Quillmoor.dll" \
            "FileVersion|$version" "ProductVersion|$version"; do
  [[ "|$resource" == *"|$pair|"* ]] || fail "version resource lacks $pair"
done

# Aligned moves (and non-temporal ones, which are aligned too) whose memory operand is addressed
# from the stack or frame pointer.
code=$("$objdump" -d --no-show-raw-insn "$dll")
aligned='(v?mov(aps|apd|dqa|dqa32|dqa64|ntdq|ntdqa|ntps|ntpd))'
stack_moves=$(grep -E "^ *[0-9a-f]+:[[:space:]]+$aligned[[:space:]].*\\(%[er][sb]p" <<<"$code" || true)
[ -z "$stack_moves" ] || fail "aligned vector moves to or from the stack:"$'\n'"$(head -20 <<<"$stack_moves")"
unaligned_count=$(grep -cE "^ *[0-9a-f]+:[[:space:]]+v?mov(ups|upd|dqu|dqu8|dqu16|dqu32|dqu64)[[:space:]].*\\(%[er][sb]p" <<<"$code" || true)

echo "machine: $(grep -o "file format [a-z0-9-]*" <<<"$headers")"
echo "exports: $names"
echo "GetVersion and its decorated name: RVA $plain"
echo "imports: $(echo $imports)"
echo "entry point: $entry"
echo "version resource: present"
echo "vector moves to or from the stack: $unaligned_count, none of them aligned"
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
