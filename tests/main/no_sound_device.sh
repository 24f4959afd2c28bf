#!/usr/bin/env bash
# Without a sound device the game plays on, silent: exit code 0, and only a
# bounded number of error lines from the audio library (a started stream
# used to spin printing them, gigabytes a minute).
set -u
olvo=$1 pack=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
cp "$pack" recursos.dad
# 13 s of game (the jingle starts at 2.5 s, the music at 12 s), on a small
# screen of its own so that drawing stays cheap
printf 'olvo-gravacao 1\nsemente 7\nquadros 650 20\n' > jogo.txt
ALSOFT_DRIVERS=nenhum timeout 300 xvfb-run -a -s "-screen 0 320x180x24" "$olvo" -reproduzir jogo.txt -medir > saida.txt 2>&1; rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc"; tail -5 saida.txt; exit 1; }
linhas=$(wc -l < saida.txt)
[ "$linhas" -lt 200 ] || { echo "$linhas lines of output"; head -20 saida.txt; exit 1; }
grep -q "^650 quadros" saida.txt || { echo "the replay did not run to its end"; cat saida.txt; exit 1; }
echo ok
