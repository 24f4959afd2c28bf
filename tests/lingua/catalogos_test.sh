#!/usr/bin/env bash
# The catalog check against small catalogs of the texts of catalogos/fonte.cpp,
# each with one fault: the check must fail and name the fault.
set -u
verificar=$1
cd "$(dirname "$0")/catalogos"
lista=$(mktemp); trap 'rm -f "$lista"' EXIT
echo fonte.cpp > "$lista"
falhou=0
# catalog | exit code | a line the check must print
while IFS='|' read -r po rc linha; do
  saida=$(bash "$verificar" "$PWD" "$lista" -- --language=C++ --from-code=UTF-8 --keyword=_ --keyword=N_ -- "$po")
  r=$?
  if [ "$r" != "$rc" ] || ! grep -qF -- "$linha" <<< "$saida"; then
    echo "$po: exit $r (expected $rc), output:"; echo "$saida"; echo "expected a line with: $linha"; falhou=1
  fi
done <<'TABELA'
bom.po|0|ok: 1 catalog(s), 4 texts
vazia.po|1|vazia.po: not translated: "Pause"
falta_multilinha.po|1|falta_multilinha.po: not translated: "First line\nsecond line"
fuzzy.po|1|fuzzy.po: fuzzy: "Level %d of %d"
perde_placeholder.po|1|'msgid' and 'msgstr' does not match
troca_tipo.po|1|for argument 1 are not the same
sem_marca_c.po|1|sem_marca_c.po: fuzzy: "Level %d of %d"
TABELA
exit $falhou
