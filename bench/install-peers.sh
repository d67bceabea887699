#!/usr/bin/env bash
# Installs the libraries that the benchmark programs compare against; never used by the tests.
set -euo pipefail

packages=(
  libgumbo-dev
  pngquant
  hugo
  lftp
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
