#!/usr/bin/env bash
# With the pack the build makes: the window opens and the loop runs until it
# is asked to end (SIGTERM, once the window is there: xdotool waits for it;
# without xdotool, after a few seconds), then ends with 0.
set -u
olvo=$1; pack=$2
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 0; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cp "$pack" "$dir/recursos.dad"
cd "$dir"
"$olvo" -log 2>log.txt &
pid=$!
if command -v xdotool >/dev/null 2>&1; then
  # its own window: other tests' games may share this display
  timeout 120 xdotool search --sync --pid $pid --name '^Olvo$' >/dev/null 2>&1 || { echo "no window"; cat log.txt; exit 1; }
else
  sleep 3
fi
kill -0 $pid 2>/dev/null || { echo "olvo ended early"; cat log.txt; exit 1; }
kill $pid; wait $pid; rc=$?
[ $rc -eq 0 ] || { echo "exit $rc after SIGTERM in play"; cat log.txt; exit 1; }
if grep -q "Erro" log.txt; then cat log.txt; exit 1; fi
echo ok
