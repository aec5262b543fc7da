# Sourced by the window's scripted tests: `xvfb PROGRAM ARGS...` runs a program on a virtual display
# of 1280x720 (stderr of the display itself in "$work/xvfb.err"; $work must be set). The program may
# take up to $xvfb_timeout seconds (600 unless set); the limit only stops a run that hangs.
# Each virtual display starts its search for a free number at a random place: two xvfb-run -a started
# at the same moment (other tests, other programs) would otherwise both take :99 and one would fail.
# A display that still fails to start is tried once more.
xvfb() {
  local try
  for try in 1 2; do
    timeout "${xvfb_timeout:-600}" xvfb-run -a -n $((200 + RANDOM % 20000)) -s "-screen 0 1280x720x24" "$@" \
      2>"$work/xvfb.err"
    local rc=$?
    if grep -q "Xvfb failed to start" "$work/xvfb.err"; then sleep 1; continue; fi
    cat "$work/xvfb.err" >&2
    return $rc
  done
  cat "$work/xvfb.err" >&2
  return 1
}
