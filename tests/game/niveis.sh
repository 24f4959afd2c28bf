#!/usr/bin/env bash
# Level files as a user meets them: the checker reports a level (or its
# problems) without a display; the game refuses a bad level with its one line
# and exit 1 before opening a window; a recording of another level is refused
# instead of replayed; the same level with other comments replays.
set -u
olvo=$1; pack=$2; nivel=$3; niveis=$4
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cp "$pack" "$dir/recursos.dad"
cd "$dir"
# the messages are checked in Portuguese (the level's keywords are the same in every language)
unset LC_ALL LC_MESSAGES; export LANG=pt_BR.UTF-8
falha() { echo "$1"; shift; for f in "$@"; do echo "--- $f"; cat "$f"; done; exit 1; }

env -u DISPLAY "$olvo" -verificar-nivel "$nivel" > saida.txt 2> erro.txt
[ $? -eq 0 ] || falha "checker refused the pack's level" erro.txt
for esperado in "1081 ladrilhos, 141 trechos de chão (564 retângulos)" "417 ladrilhos" "7 pontes"; do
    grep -qF "$esperado" saida.txt || falha "checker report lacks: $esperado" saida.txt
done
hash=$(sed -n 's/.*nível válido, hash \([0-9a-f]*\)$/\1/p' saida.txt)
[ ${#hash} -eq 16 ] || falha "no hash in the report" saida.txt

printf 'olvo-nivel 1\nterreno 0 0 700\nMXM\nMMM\nfim\nchegada 0 0\n' > ruim.txt
env -u DISPLAY "$olvo" -verificar-nivel ruim.txt > saida.txt 2> erro.txt
[ $? -eq 1 ] || falha "checker accepted a bad level" saida.txt erro.txt
[ ! -s saida.txt ] || falha "checker wrote a report for a bad level" saida.txt
[ "$(wc -l < erro.txt)" -eq 2 ] || falha "expected two problems" erro.txt
grep -q "^ruim.txt:3: célula 'X' desconhecida" erro.txt || falha "unknown cell not told" erro.txt
grep -q "^ruim.txt:7: falta o herói" erro.txt || falha "missing hero not told" erro.txt

for chave in -nivel -verificar-nivel; do
    "$olvo" $chave 2> erro.txt
    [ $? -eq 2 ] && grep -q "^$chave precisa de um arquivo" erro.txt || falha "$chave without a file not refused" erro.txt
done

[ -n "${DISPLAY:-}" ] || { echo "no display: the game's part skipped"; exit 0; }

timeout 30 "$olvo" -nivel ruim.txt > saida.txt 2> erro.txt
rc=$?
[ $rc -eq 1 ] || falha "bad level: exit $rc, expected 1" erro.txt
[ "$(wc -l < erro.txt)" -eq 1 ] && grep -q "^ruim.txt:3: célula 'X' desconhecida na grade \"terreno\"" erro.txt \
    || falha "bad level: expected its one line" erro.txt

printf 'olvo-gravacao 1\nnivel 0000000000000001\nquadro 16\n' > outro.txt
timeout 30 "$olvo" -reproduzir outro.txt > saida.txt 2> erro.txt
rc=$?
[ $rc -eq 1 ] || falha "recording of another level: exit $rc, expected 1" erro.txt saida.txt
grep -q "^outro.txt: gravada no nível 0000000000000001, mas o nível carregado (nivel.txt do pacote) é $hash" erro.txt \
    || falha "recording of another level: unexpected message" erro.txt
grep -q "estado final" saida.txt && falha "a refused recording was played" saida.txt

printf 'olvo-gravacao 1\nquadros 10 16\n' > antiga.txt
timeout 30 "$olvo" -nivel "$niveis/chao.txt" -reproduzir antiga.txt > saida.txt 2> erro.txt
[ $? -eq 1 ] && grep -q "^antiga.txt: gravada no nível do pacote ($hash)" erro.txt \
    || falha "recording without a level line on another level not refused" erro.txt

# The pack's level from disk, with its comments stripped: the same level.
sed 's/#.*//' "$nivel" > mesmo.txt
timeout 60 "$olvo" -nivel mesmo.txt -reproduzir antiga.txt -medir > saida.txt 2> erro.txt
[ $? -eq 0 ] && grep -q "^estado final: tempo 160 " saida.txt || falha "the same level from disk was refused" erro.txt saida.txt
# A recording with menus names the level it started on; -fase beyond the list.
printf 'olvo-gravacao 2\nnivel 0000000000000001\ncomeco fase 1\nquadros 10 16\n' > menus.txt
timeout 30 "$olvo" -reproduzir menus.txt > saida.txt 2> erro.txt
[ $? -eq 1 ] && grep -q "^menus.txt: gravada no nível 0000000000000001, mas o nível 1 da lista do pacote é $hash" erro.txt \
    || falha "recording with menus of another level not refused" erro.txt saida.txt
printf 'olvo-gravacao 2\nnivel %s\ncomeco fase 1\nquadros 10 16\n' "$hash" > menus.txt
timeout 60 "$olvo" -reproduzir menus.txt -medir > saida.txt 2> erro.txt
[ $? -eq 0 ] && grep -q "^estado final: tempo 160 .* fase 1$" saida.txt || falha "recording with menus refused" erro.txt saida.txt
printf 'olvo-gravacao 2\ncomeco fase 99\nquadros 10 16\n' > menus.txt
timeout 30 "$olvo" -reproduzir menus.txt > saida.txt 2> erro.txt
[ $? -eq 1 ] && grep -q "^-fase 99: a lista tem [0-9]* níveis" erro.txt || falha "-fase beyond the list not refused" erro.txt
echo ok
