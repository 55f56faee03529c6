#!/usr/bin/env bash
# Holds a Windows program or DLL to the Windows it states it runs on:
#   check_imports.sh OBJDUMP FILE ALLOW_LIST MINIMUM
# - its PE header states MINIMUM (an NT version such as 5.1) as both OS and subsystem version;
# - every function it imports is on ALLOW_LIST (DLL, function, first Windows that has it), and
#   that first Windows is not newer than MINIMUM;
# - it takes address space layout randomisation and no-execute data (DYNAMIC_BASE, NX_COMPAT),
#   and on 64-bit HIGH_ENTROPY_VA.
set -euo pipefail
objdump=$1 file=$2 allow_list=$3 minimum=$4

headers=$("$objdump" -p "$file")
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
field() { awk -v name="$1" '$1 == name {print $2; exit}' <<<"$headers"; }

# NT versions compare as major * 100 + minor.
version_number() { awk -F. '{print $1 * 100 + $2}' <<<"$1"; }
limit=$(version_number "$minimum")

os="$(field MajorOSystemVersion).$(field MinorOSystemVersion)"
subsystem="$(field MajorSubsystemVersion).$(field MinorSubsystemVersion)"
[ "$os" = "$minimum" ] || fail "OS version $os in the PE header, expected $minimum"
[ "$subsystem" = "$minimum" ] || fail "subsystem version $subsystem in the PE header, expected $minimum"

flags=$(awk '/^DllCharacteristics/ {on = 1; next} on && /^\t\t/ {print $1; next} {on = 0}' \
  <<<"$headers" | tr '\n' ' ')
required="DYNAMIC_BASE NX_COMPAT"
grep -q "file format pei-x86-64" <<<"$headers" && required+=" HIGH_ENTROPY_VA"
for flag in $required; do
  [[ " $flags" == *" $flag "* ]] || fail "DllCharacteristics lacks $flag (has: $flags)"
done

# Import table rows: "\tDLL Name: KERNEL32.dll", a "vma:  Hint/Ord Member-Name" heading, then
# "\t<vma>\t <hint>  <name>" per function up to a blank line. Every row of a table is read: one
# that is not of that form (an import by ordinal, which has no name) is a failure, never skipped.
rows=$(awk '/^\tDLL Name:/ {dll = toupper($3); next}
            dll != "" && /^\tvma:/ {table = 1; next}
            /^[ \t]*$/ {dll = ""; table = 0; next}
            table {
              if ($0 ~ /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_?@$][^ <>]*$/) print "read", dll, $3
              else {sub(/^\t/, ""); gsub(/\t/, " "); print "unreadable", dll, $0}
            }' <<<"$headers")
listed=$(grep -c . <<<"$rows" || true)
imports=$(awk '$1 == "read" {print $2, $3}' <<<"$rows")
while read -r _ dll row; do
  fail "cannot read the import row of $dll [$row] (an import by ordinal?)"
done < <(grep '^unreadable ' <<<"$rows" || true)
[ -n "$imports" ] || fail "no imports read"
allowed=$(awk '!/^#/ && NF >= 3 {print toupper($1), $2, $3}' "$allow_list")
count=0
while read -r dll name; do
  [ -n "$dll" ] || continue
  count=$((count + 1))
  first=$(awk -v dll="$dll" -v name="$name" '$1 == dll && $2 == name {print $3; exit}' <<<"$allowed")
  if [ -z "$first" ]; then
    fail "imports $dll $name, which is not on $(basename "$allow_list")"
  elif [ "$(version_number "$first")" -gt "$limit" ]; then
    fail "imports $dll $name, which needs Windows $first; the file states $minimum"
  fi
done <<<"$imports"
[ "$count" -eq "$listed" ] || fail "read $count imports of the $listed that objdump lists"

echo "$(basename "$file"): Windows $os (subsystem $subsystem), $flags"
echo "imports: $count of $listed functions read, from $(awk '{print $1}' <<<"$imports" | sort -u | tr '\n' ' ')"
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
