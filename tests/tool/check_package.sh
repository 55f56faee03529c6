#!/usr/bin/env bash
# Writes the release zip as the workflow's package step does, unpacks it, and checks it: exactly
# the five files, every checksum in SHA256SUMS right, and the DLL in it the very file the build
# made (the one the Windows host test runs). The tool's cases then run on the unpacked files.
#   check_package.sh CPACK BUILD_DIR UNPACK_DIR BUILT_DLL EXE_NAME
set -euo pipefail
cpack=$1 build=$2 unpacked=$3 dll=$4 exe=$5
cmake=$(dirname "$cpack")/cmake

cd "$build"
rm -f ./*.zip
"$cpack" -G ZIP --config CPackConfig.cmake >/dev/null
zip=$(ls -1 "$build"/*.zip)
echo "package: $(basename "$zip")"

rm -rf "$unpacked"
mkdir -p "$unpacked"
cd "$unpacked"
"$cmake" -E tar xf "$zip"
listing=$(ls -1A | sort | tr '\n' ' ')
expected=$(printf '%s\n' LICENSE README.txt SHA256SUMS "$(basename "$dll")" "$exe" | sort | tr '\n' ' ')
if [ "$listing" != "$expected" ]; then
  echo "FAILED: the zip holds [$listing], expected [$expected]"
  exit 1
fi
echo "files: $listing"
sha256sum -c SHA256SUMS
cmp "$dll" "$(basename "$dll")"
echo "the DLL is the one the build made"
