#!/usr/bin/env bash
# vq-host --version prints the release's version, then the plug-in file it loaded and the version
# number that file's GetPluginVersion returns:
#   expect_version.sh VERSION COMMAND...
set -uo pipefail
version=$1
shift
output=$("$@" --version)
status=$?
printf '%s\n' "$output"
pattern="^vq-host ${version//./\\.}"$'\n'"plug-in: \".*Vorpelquist_to_Quillmoor\\.(so|dll)\" \\(version number 101\\)$"
if [ "$status" -eq 0 ] && [[ "$output" =~ $pattern ]]; then
  echo "1 passed, 0 failed"
else
  echo "exit status $status; expected output matching: $pattern"
  exit 1
fi
