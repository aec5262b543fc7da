#!/usr/bin/env bash
# What the program does with bad input: an unknown option, a broken scene file, a corrupt store.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# An unknown option: usage on stderr, exit 2.
"$bin" --no-such-option >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 2 ] || fail "unknown option exited $rc, not 2"
grep -q "unknown option '--no-such-option'" "$work/err" || fail "no message naming the option"
grep -q "usage:" "$work/err" || fail "no usage on stderr"

# A broken scene file: exit non-zero with one line naming the file, the pointer and the problem.
cp -r "$src/content" "$work/content"
first=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["scenes"][0])' "$work/content/build.json")
python3 - "$work/content/scenes/$first.json" <<'PY'
import json, sys
p = sys.argv[1]
d = json.load(open(p))
d["objects"][0].setdefault("components", []).append({"type": "NoSuchComponent"})
json.dump(d, open(p, "w"))
PY
"$bin" --headless --frames 1 --content "$work/content" --data-dir "$work/data" >"$work/out" 2>"$work/err"; rc=$?
[ $rc -ne 0 ] || fail "a broken scene file exited 0"
[ "$(wc -l <"$work/err")" -eq 1 ] || { cat "$work/err"; fail "a broken scene file printed more than one line"; }
grep -q "$first.json: /objects/0/components/.*/type: unknown component type 'NoSuchComponent'" "$work/err" \
  || { cat "$work/err"; fail "the message does not name the file, the pointer and the problem"; }

# A corrupt store: moved aside, logged, a fresh start, exit 0.
mkdir -p "$work/data2"
head -c 4096 /dev/urandom >"$work/data2/prefs.sqlite3"
"$bin" --headless --frames 2 --data-dir "$work/data2" >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/err"; fail "a corrupt store exited $rc"; }
ls "$work/data2" | grep -q '^prefs.sqlite3.corrupt-' || fail "the corrupt store was not moved aside"
grep -q "corrupt" "$work/err" || fail "the move was not logged"

# A bad stored value through the tool: the value is named.
"$bin" prefs set Cash int 99999999999 --data-dir "$work/data2" >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 2 ] || fail "an out-of-range int exited $rc"
grep -q "99999999999" "$work/err" || fail "the bad value is not named"
# An empty build list: one line naming build.json, not a crash.
mkdir -p "$work/empty/scenes"
echo '{"scenes": []}' >"$work/empty/build.json"
cp "$src/content/settings.json" "$src/content/objectives.json" "$work/empty/"
"$bin" --headless --frames 1 --content "$work/empty" --data-dir "$work/data3" >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 1 ] || { cat "$work/err"; fail "an empty build list exited $rc, not 1"; }
grep -q "build.json: /scenes: the build list is empty" "$work/err" || { cat "$work/err"; fail "build.json not named"; }

# A data folder that cannot be made (below a file, which holds for root too): the game plays from memory
# and says once that progress will not be kept.
echo x >"$work/file"
"$bin" --headless --frames 2 --data-dir "$work/file/trackbed" --dump-prefs >"$work/out" 2>"$work/err"; rc=$?
[ $rc -eq 0 ] || { cat "$work/err"; fail "an unusable data folder exited $rc"; }
[ "$(grep -c 'will not be kept' "$work/err")" -eq 1 ] || { cat "$work/err"; fail "not said exactly once"; }

# A replay line with control bytes: the message shows them escaped, never raw.
for line in 'fr\033[2Job\x07 1' 'click /Canvas/\033[2J\x07Nowhere'; do
  printf "wait 1\n$line\n" >"$work/ctl.replay"
  "$bin" --headless --replay "$work/ctl.replay" --data-dir "$work/data4" >"$work/out" 2>"$work/err"; rc=$?
  [ $rc -eq 2 ] || { cat -v "$work/err"; fail "a replay with control bytes exited $rc"; }
  if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$work/err"; then cat -v "$work/err"; fail "raw control bytes echoed"; fi
  grep -qF '\x1b[2J' "$work/err" && grep -qF '\x07' "$work/err" \
    || { cat -v "$work/err"; fail "the control bytes are not shown as \\xNN"; }
done
echo "bad input: all checks passed"
