#!/usr/bin/env bash
# Whole-run figures for the headless autopilot: each mission played alone, then all of them in one
# process, each timed on one core (CPU seconds of the best of ROUNDS runs). Prints per mission the
# game seconds, the CPU seconds and the multiple of real time; a single mission includes the start of
# the process and the reading of the content, which `all` pays once.
#   bench/autopilot_missions.sh [BINARY] [CORE] [ROUNDS]   (defaults: build/release/trackbed 1 3)
set -u
bin=${1:-build/release/trackbed}
core=${2:-1}
rounds=${3:-3}
[ -x "$bin" ] || { echo "autopilot_missions: no program at $bin (build the release preset)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "<cpu seconds> <game seconds>" for the best of the rounds of `$bin "$@"`.
best() {
  local cpu game best_cpu=""
  for _ in $(seq "$rounds"); do
    /usr/bin/time -f "%U %S" -o "$work/time" taskset -c "$core" "$bin" "$@" >"$work/out" 2>/dev/null ||
      { echo "autopilot_missions: '$*' failed: $(cat "$work/out")" >&2; exit 1; }
    cpu=$(awk '{print $1 + $2}' "$work/time")
    if [ -z "$best_cpu" ] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN { exit !(a < b) }'; then best_cpu=$cpu; fi
  done
  game=$(awk '{s += $(NF - 2)} END {printf "%.2f", s}' "$work/out")
  echo "$best_cpu $game"
}

printf "%-8s %10s %8s %8s\n" mission "game s" "cpu s" "x real"
for m in $(seq 1 20 | sed 's/^/1-/') $(seq 1 7 | sed 's/^/2-/') all; do
  read -r cpu game < <(best --autopilot "$m")
  printf "%-8s %10s %8s %8.0f\n" "$m" "$game" "$cpu" "$(awk -v g="$game" -v c="$cpu" 'BEGIN { print (c > 0 ? g / c : 0) }')"
done
