#!/usr/bin/env bash
# The executable as a user meets recorded play: a malformed file is refused
# with its line and what was expected (exit 1, no window), and one recording
# played twice, each time in a fresh process, ends in the same state.
set -u
olvo=$1; pack=$2; gravacao=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cp "$pack" "$dir/recursos.dad"
cd "$dir"
# the messages are checked in Portuguese (the recording's keywords are the same in every language)
unset LC_ALL LC_MESSAGES; export LANG=pt_BR.UTF-8

printf 'olvo-gravacao 1\nquadro 16\npular 57\n' > ruim.txt
"$olvo" -reproduzir ruim.txt > saida.txt 2> erro.txt
rc=$?
[ $rc -eq 1 ] || { echo "malformed file: exit $rc, expected 1"; cat erro.txt; exit 1; }
grep -q '^ruim.txt:3: esperado "quadro <ms>"' erro.txt || { echo "unexpected message:"; cat erro.txt; exit 1; }
"$olvo" -reproduzir nao-existe.txt 2> erro.txt
[ $? -eq 1 ] && grep -q "nao-existe.txt: não foi possível abrir" erro.txt || { echo "missing file not refused"; exit 1; }
"$olvo" -reproduzir 2> erro.txt
[ $? -eq 2 ] && grep -q "precisa de um arquivo" erro.txt || { echo "missing argument not refused"; exit 1; }

[ -n "${DISPLAY:-}" ] || { echo "no display: determinism part skipped"; exit 0; }
for i in 1 2; do
    "$olvo" -reproduzir "$gravacao" -medir > medir$i.txt 2>/dev/null
    grep '^estado final:' medir$i.txt > estado$i.txt
done
[ -s estado1.txt ] || { echo "no final state printed"; cat medir1.txt; exit 1; }
cmp -s estado1.txt estado2.txt || { echo "two plays differ:"; cat estado1.txt estado2.txt; exit 1; }
grep -q 'tamanho 1' estado1.txt || { echo "unexpected end state:"; cat estado1.txt; exit 1; }
cat estado1.txt
grep -q 'quadros/s' medir1.txt || { echo "-medir printed no figures"; cat medir1.txt; exit 1; }
echo ok
