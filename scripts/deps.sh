#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tarnwick need; only the missing
# ones, with one package-list update first when anything is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev
  xvfb xauth xdotool
  libcurl4-openssl-dev
  libminizip-dev libsodium-dev
  python3-pyftpdlib python3-openssl python3-cryptography nodejs
  locales
  libpng-dev zlib1g-dev libpango1.0-dev libcairo2-dev libgdk-pixbuf-2.0-dev fonts-dejavu-core fonts-liberation2
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev libx11-dev libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers keep their "C" form under a German locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
