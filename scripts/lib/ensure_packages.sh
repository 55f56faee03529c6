# Sourced by the scripts: ensure_packages [--no-recommends] NAME... installs the Debian packages
# that are missing (--no-recommends: without the packages they recommend). A NAME may carry an
# architecture (wine32:i386).
ensure_packages() {
  local missing=() package options=()
  if [ "${1:-}" = --no-recommends ]; then
    options+=(--no-install-recommends)
    shift
  fi
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  # Packages of another architecture (name:i386) need that architecture enabled first.
  local arch
  for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch"
  done
  apt-get update -qq >&2
  apt-get install -y -qq "${options[@]}" "${missing[@]}" >&2
}
