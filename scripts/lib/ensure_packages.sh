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

# ensure_qemu_user MAJOR.MINOR installs Debian's qemu-user unless a qemu-i386 of that version or
# later is there. Debian 12's own is 7.2; there the newer one comes from bookworm-backports, whose
# suite is added to apt's sources for it (its packages are never installed unless asked for by
# name, as here). Says in one line why it cannot, and returns 1.
ensure_qemu_user() {
  local want=$1 have
  qemu_version() {
    qemu-i386 --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p' |
      awk '{print $1 * 100 + $2}'
  }
  have=$(qemu_version)
  [ -n "$have" ] && [ "$have" -ge "$(awk -F. '{print $1 * 100 + $2}' <<<"$want")" ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  local suite=() codename
  codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
  if [ "$codename" = bookworm ]; then
    local sources=/etc/apt/sources.list.d/bookworm-backports.sources
    if ! grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/; then
      printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm-backports' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' >"$sources"
    fi
    suite=(-t bookworm-backports)
  fi
  echo "== installing: qemu-user ${suite[*]}" >&2
  apt-get update -qq >&2
  if ! apt-get install -y -qq "${suite[@]}" qemu-user >&2; then
    echo "== qemu-user ${want} or later could not be installed${suite:+ from bookworm-backports}"
    # The distribution's own still runs the static 32-bit Linux suite.
    [ ${#suite[@]} -gt 0 ] && ensure_packages qemu-user
    return 1
  fi
  have=$(qemu_version)
  if [ -z "$have" ] || [ "$have" -lt "$(awk -F. '{print $1 * 100 + $2}' <<<"$want")" ]; then
    echo "== qemu-i386 is older than ${want} even after installing qemu-user"
    return 1
  fi
}
