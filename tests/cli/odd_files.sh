#!/usr/bin/env bash
# Every file the game reads, replaced by something that is no file of its kind: a FIFO (a read would wait
# for a writer for ever), a device that never ends, a folder, a file past its size limit, a symbolic link
# loop. Each run ends at once (the timeout only catches a hang) with a message naming the file; none waits,
# none runs out of memory. A broken store is not fatal: the game plays on from memory and says so.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# make KIND PATH SIZE_PAST_LIMIT
make() {
  rm -rf "$2"
  case "$1" in
    fifo) mkfifo "$2" ;;
    device) ln -s /dev/zero "$2" ;;
    folder) mkdir -p "$2" ;;
    oversized) truncate -s "$3" "$2" ;;
    loop) ln -s "$2.other" "$2"; ln -sf "$2" "$2.other" ;;
  esac
}

# check LABEL FILE EXPECT_FAILURE, then the command
check() {
  local label="$1" file="$2" must_fail="$3"; shift 3
  timeout 60 "$@" >"$work/out" 2>"$work/err"; local rc=$?
  [ $rc -ne 124 ] || fail "$label: still running after 60 s"
  [ $rc -lt 128 ] || { cat "$work/err"; fail "$label: died of signal $((rc - 128))"; }
  [ "$must_fail" = no ] || [ $rc -ne 0 ] || { cat "$work/err"; fail "$label: exited 0"; }
  grep -qF "$file" "$work/err" || { cat "$work/err"; fail "$label: the message does not name $file"; }
}

cp -r "$src/content" "$work/content"
cp "$work/content/scenes/MainMenu.json" "$work/MainMenu.json"
cp "$work/content/settings.json" "$work/settings.json"
for kind in fifo device folder oversized loop; do
  # A settings file in the data folder (past 1 MiB), and the content's own.
  mkdir -p "$work/data"
  make $kind "$work/data/settings.json" 2M
  check "data settings.json as $kind" "$work/data/settings.json" yes \
    "$bin" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
  rm -rf "$work/data"
  make $kind "$work/content/settings.json" 2M
  check "content settings.json as $kind" "$work/content/settings.json" yes \
    "$bin" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
  rm -rf "$work/content/settings.json" "$work/content/settings.json.other"
  cp "$work/settings.json" "$work/content/settings.json"
  # A scene (past 64 MiB).
  make $kind "$work/content/scenes/MainMenu.json" 65M
  check "a scene as $kind" "$work/content/scenes/MainMenu.json" yes \
    "$bin" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
  rm -rf "$work/content/scenes/MainMenu.json" "$work/content/scenes/MainMenu.json.other"
  cp "$work/MainMenu.json" "$work/content/scenes/MainMenu.json"
  # A replay (past 16 MiB).
  make $kind "$work/run.replay" 17M
  check "a replay as $kind" "$work/run.replay" yes \
    "$bin" --headless --data-dir "$work/data" --content "$work/content" --replay "$work/run.replay"
  rm -rf "$work/run.replay" "$work/run.replay.other"
  # The store (past 64 MiB): the game plays on from memory and says why; `prefs list` fails naming it.
  mkdir -p "$work/data"
  make $kind "$work/data/prefs.sqlite3" 65M
  check "the store as $kind" "$work/data/prefs.sqlite3" no \
    "$bin" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
  grep -q "playing on from memory" "$work/err" || { cat "$work/err"; fail "the store as $kind: no word of playing from memory"; }
  check "prefs list on the store as $kind" "$work/data/prefs.sqlite3" yes \
    "$bin" prefs list --data-dir "$work/data"
  rm -rf "$work/data"
done
echo "odd_files: passed"
