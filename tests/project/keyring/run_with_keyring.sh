#!/bin/sh
# Runs the keyring test program twice, as two runs of the program would be, in one private D-Bus
# session with an unlocked GNOME keyring, inside a temporary HOME that holds the settings and the
# project of both runs: what the first run remembered must be found by the second.
set -e
program="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
export TARNWICK_SETTINGS_DIR="$home/settings" KEYRING_TEST_HOME="$home"
mkdir -p "$XDG_RUNTIME_DIR" "$TARNWICK_SETTINGS_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c '
  printf "keyring-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  "$1" --gtest_filter="KeyringFirstRun.*" && "$1" --gtest_filter="KeyringSecondRun.*"' sh "$program"
