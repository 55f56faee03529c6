#!/usr/bin/env bash
# Writes the release zip as the workflow's package step does, unpacks it, and checks it: exactly
# the five files, every checksum in SHA256SUMS right, the DLL in it the very file the build made
# (the one the Windows host test runs), the license and SHA256SUMS with CR LF line ends, and a
# 64-bit zip named and described as the test build it is. The tool's cases then run on the
# unpacked files.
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
expected=$(printf '%s\n' LICENSE.txt README.txt SHA256SUMS "$(basename "$dll")" "$exe" | sort | tr '\n' ' ')
if [ "$listing" != "$expected" ]; then
  echo "FAILED: the zip holds [$listing], expected [$expected]"
  exit 1
fi
echo "files: $listing"
sha256sum -c SHA256SUMS
cmp "$dll" "$(basename "$dll")"
echo "the DLL is the one the build made"
# Every line of the license ends in CR LF, and it says what the source's LICENSE says.
if grep -q $'[^\r]$' LICENSE.txt || ! diff -q <(tr -d '\r' <LICENSE.txt) "$(dirname "$0")/../../LICENSE" >/dev/null; then
  echo "FAILED: LICENSE.txt is not the license with CR LF line ends"
  exit 1
fi
echo "LICENSE.txt: CR LF line ends"
# Notepad before Windows 10 shows a file of LF line ends as one line.
if grep -q $'[^\r]$' SHA256SUMS || [ "$(grep -c . SHA256SUMS)" -ne 4 ]; then
  echo "FAILED: SHA256SUMS is not four lines with CR LF line ends"
  exit 1
fi
echo "SHA256SUMS: CR LF line ends"
# Only the 32-bit zip is for users: a 64-bit one says it is for tests, and points to the other.
case $(basename "$zip") in
  *-win32.zip) ! grep -q "not for installing" README.txt ;;
  *-win64-tests.zip) grep -q "This package is not for installing" README.txt &&
    grep -q "このパッケージはインストール用ではありません" README.txt ;;
  *) false ;;
esac || { echo "FAILED: $(basename "$zip") and its README.txt do not agree"; exit 1; }
echo "README.txt: the one for $(basename "$zip")"
