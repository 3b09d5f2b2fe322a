#!/bin/sh
# Runs a test program on a session bus of its own, with a gnome-keyring unlocked by a throw-away
# password, in a throw-away home folder. The program's log goes to $POKER_TEST_LOG and the
# credential values it handled to $POKER_TEST_SECRETS, one a line; once it has ended, the log
# must hold none of them.
#   with-keyring.sh PROGRAM [ARGUMENT...]
set -eu

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -m 700 "$home/run"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
       XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" \
       POKER_TEST_LOG="$home/test.log" POKER_TEST_SECRETS="$home/secrets.txt"
: > "$POKER_TEST_LOG"
: > "$POKER_TEST_SECRETS"

status=0
dbus-run-session -- sh -c '
  head -c 24 /dev/urandom | od -An -tx1 | tr -d " \n" |
    gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 97
  code=0
  "$@" || code=$?
  # The keyring daemon of this session ends with its bus; one that had not yet joined it when
  # the program ended is found by the throw-away runtime folder it was started with.
  for process in /proc/[0-9]*; do
    [ "$(cat "$process/comm" 2>/dev/null)" = gnome-keyring-d ] || continue
    if { tr "\0" "\n" < "$process/environ"; } 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
      kill "${process#/proc/}" 2>/dev/null || :
    fi
  done
  exit $code
' sh "$@" || status=$?
if [ "$status" -eq 97 ]; then
  echo "with-keyring: gnome-keyring-daemon could not start an unlocked keyring" >&2
  exit 1
fi

leaked=0
while IFS= read -r secret; do
  [ -n "$secret" ] || continue
  if grep -qF -- "$secret" "$POKER_TEST_LOG"; then
    echo "with-keyring: the test log carries a credential (line $(grep -nF -- "$secret" "$POKER_TEST_LOG" | head -1 | cut -d: -f1))" >&2
    leaked=1
  fi
done < "$POKER_TEST_SECRETS"
if [ "$(wc -l < "$POKER_TEST_LOG")" -eq 0 ]; then
  echo "with-keyring: the test wrote no log" >&2
  leaked=1
fi
[ "$leaked" -eq 0 ] || exit 1
exit "$status"
