#!/usr/bin/env bash
# Runs browser_test.mjs when what it needs is there, and says what is missing otherwise (exit 77, a
# skip): node, Debian's chromium, the pinned driver (scripts/web-setup), the build (scripts/web). In CI
# (CI=true) a missing piece is a failure: CI builds the page and must have run the test.
set -u
web="$1"; src="$2"; bin="$3"
skip() {
  if [ "${CI:-}" = "true" ]; then
    echo "FAIL: the browser test cannot run in CI: $*" >&2
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}
command -v node >/dev/null || skip "node is missing (scripts/web-setup installs emscripten, which brings it)"
[ -x "${TRACKBED_CHROMIUM:-/usr/bin/chromium}" ] || skip "chromium is missing (scripts/web-setup installs it)"
[ -d "$src/tests/web/node_modules/puppeteer-core" ] || skip "the browser driver is missing (run scripts/web-setup)"
[ -f "$web/trackbed.wasm" ] || skip "$web has no browser build (run scripts/web)"
exec node "$src/tests/web/browser_test.mjs" "$web" "$src" "$bin"
