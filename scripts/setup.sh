#!/usr/bin/env bash
# Installs the Debian packages Zorvy needs to build, run and test. Only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libsdl2-dev libpng-dev libjpeg-dev libicu-dev
  unixodbc unixodbc-dev libsqliteodbc odbc-postgresql postgresql sqlite3
  fonts-dejavu-core fonts-noto-cjk fontconfig
  xvfb xauth libx11-dev libx11-xcb-dev libxcb1-dev libxtst-dev openbox
  poppler-utils cups-client cups-daemon cups-core-drivers
  python3 universal-ctags clang-tools
  strace acl
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# Another package manager (an unattended upgrade, say) may hold the package lock for a while: apt-get is
# tried again every few seconds while the lock is held, for up to lock_wait seconds in all, then goes on
# (and fails with apt's own message if the lock is still held).
lock_wait=600
lock_deadline=$((SECONDS + lock_wait))
apt_get() {
  local errors said=""
  errors=$(mktemp)
  until $sudo apt-get -o DPkg::Lock::Timeout=0 "$@" 2>"$errors"; do
    if [ $SECONDS -ge $lock_deadline ] || ! grep -qi 'lock' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if [ -z "$said" ]; then
      echo "Another program holds the package lock: waiting for it (up to $lock_wait seconds in all)..." >&2
      said=1
    fi
    sleep 5
  done
  [ -z "$said" ] || echo "The package lock is free again." >&2
  cat "$errors" >&2
  rm -f "$errors"
}

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
