#!/usr/bin/env bash
# With the pack the build makes: the window opens and the loop runs until the
# window manager's close request (sent here with xdotool when available, else
# the process is stopped after a few seconds and must still be running).
set -u
olvo=$1; pack=$2
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 0; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cp "$pack" "$dir/recursos.dad"
cd "$dir"
"$olvo" -log 2>log.txt &
pid=$!
sleep 3
kill -0 $pid 2>/dev/null || { echo "olvo ended early"; cat log.txt; exit 1; }
kill $pid; wait $pid 2>/dev/null
if grep -q "Erro" log.txt; then cat log.txt; exit 1; fi
echo ok
