#!/usr/bin/env bash
# Builds Tarnwick and starts it with the project named on the command line, or with a working copy
# of the sample project when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target Tarnwick

program_folder="$root/build/app/main"
# The machine-wide settings live beside the program; the system folder (help pages, templates,
# language packs) is the one in the source tree.
settings="$program_folder/settings.txt"
escape_setting() {
  # Every byte outside a plain set is written as \xHH, as the settings file expects.
  local text="$1" out="" ch i
  LC_ALL=C
  for ((i = 0; i < ${#text}; i++)); do
    ch="${text:i:1}"
    case "$ch" in
      [A-Za-z0-9/._~+,@-]) out+="$ch" ;;
      *) out+=$(printf '\\x%02X' "'$ch") ;;
    esac
  done
  printf '%s' "$out"
}
if [ ! -f "$settings" ] || ! grep -q '"SystemPath"' "$settings"; then
  {
    printf '[Software\\\\Corvane\\\\Tarnwick\\\\2006]\n'
    printf '"SystemPath"=sz:"%s"\n' "$(escape_setting "$root/system/")"
    # No earlier version to carry settings over from (its repair would rename the folder).
    printf '"SettingsMigrated"=dword:00000001\n'
  } >> "$settings"
fi

if [ $# -eq 0 ]; then
  # Builds write into the project's folder: the sample is used from a copy.
  sample="$root/build/sample/Sample.twk"
  if [ ! -f "$sample" ]; then
    mkdir -p "$(dirname "$sample")"
    cp samples/Sample.twk "$sample"
  fi
  set -- "$sample"
fi
exec "$program_folder/Tarnwick" "$@"
