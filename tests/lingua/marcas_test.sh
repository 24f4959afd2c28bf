#!/usr/bin/env bash
# olvo-marcas on a small source: exactly the unmarked texts a player would
# read, each once at its line, and the fixed-text entry that matches nothing.
set -u
marcas=$1
cd "$(dirname "$0")/marcas"
saida=$("$marcas" --fixos fixos.txt . fonte); rc=$?
[ "$saida" = "$(cat esperado.txt)" ] || { echo "output differs:"; diff <(echo "$saida") esperado.txt; exit 1; }
[ $rc -eq 1 ] || { echo "exit $rc with unmarked texts"; exit 1; }
"$marcas" --relatorio --fixos fixos.txt . fonte > /dev/null || { echo "report mode failed"; exit 1; }
echo ok
