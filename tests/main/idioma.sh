#!/usr/bin/env bash
# The language a player gets from the executable, without a display: --help
# and a one-line error in Portuguese or English as the switch, the options
# file or the environment choose (in that order), on a machine where no
# pt_BR locale was ever generated; and a bad -idioma refused in the
# environment's language.
set -u
olvo=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
unset DISPLAY LC_ALL LC_MESSAGES LANG LANGUAGE
mkdir pt en
printf 'idioma = pt\n' > pt/opcoes.txt
printf 'idioma = en\n' > en/opcoes.txt

ajuda_pt="Uso: olvo [-log]"; ajuda_en="Usage: olvo [-log]"
erro_pt="-fase precisa do número de um nível (1 a 99): olvo -fase N"
erro_en="-fase needs the number of a level (1 to 99): olvo -fase N"
falhas=0
# environment (VAR=value ...) | switches | language expected
while IFS='|' read -r ambiente chaves idioma; do
  eval "ajuda=\$ajuda_$idioma erro=\$erro_$idioma"
  env $ambiente "$olvo" $chaves --help > saida.txt 2>&1
  head -1 saida.txt | grep -qF -- "$ajuda" || { echo "[$ambiente] $chaves --help: $(head -1 saida.txt)"; falhas=1; }
  env $ambiente "$olvo" $chaves -fase x > saida.txt 2> erro.txt; rc=$?
  if [ $rc -ne 2 ] || [ "$(cat erro.txt)" != "$erro" ] || [ -s saida.txt ]; then
    echo "[$ambiente] $chaves -fase x: exit $rc, '$(cat erro.txt)' (expected '$erro')"; falhas=1
  fi
done <<'TABELA'
LANG=pt_BR.UTF-8||pt
LANG=en_US.UTF-8||en
LANG=C||en
||en
LANG=pt_PT.UTF-8||pt
LANG=de_DE.UTF-8||en
LC_ALL=en_US.UTF-8 LANG=pt_BR.UTF-8||en
LC_ALL=pt_BR.UTF-8 LC_MESSAGES=en_US.UTF-8 LANG=C||pt
LC_MESSAGES=pt_BR.UTF-8 LANG=en_US.UTF-8||pt
LC_MESSAGES=C LANG=pt_BR.UTF-8||en
LC_ALL= LC_MESSAGES= LANG=pt_BR.UTF-8||pt
LANGUAGE=pt_BR LANG=C||en
LANGUAGE=en LANG=pt_BR.UTF-8||pt
LANG=pt_BR.UTF-8|-idioma en|en
LANG=C|-idioma pt|pt
LANG=pt_BR.UTF-8|-idioma auto|pt
LANG=C|-perfil pt|pt
LANG=pt_BR.UTF-8|-perfil en|en
LANG=C|-perfil pt -idioma en|en
LANG=pt_BR.UTF-8|-perfil en -idioma auto|pt
TABELA

# A bad value is refused, in the language the rest chose.
for caso in "LANG=pt_BR.UTF-8|-idioma precisa de auto, pt ou en: olvo -idioma IDIOMA" \
            "LANG=C|-idioma needs auto, pt or en: olvo -idioma LANGUAGE"; do
  IFS='|' read -r ambiente esperado <<< "$caso"
  for valor in fr PT ""; do
    env $ambiente "$olvo" -idioma $valor > saida.txt 2> erro.txt; rc=$?
    [ $rc -eq 2 ] && [ "$(cat erro.txt)" = "$esperado" ] \
      || { echo "[$ambiente] -idioma '$valor': exit $rc, '$(cat erro.txt)'"; falhas=1; }
  done
done
# A replay reads none of the player's options: the environment decides.
mkdir -p casa/.config/olvo && cp pt/opcoes.txt casa/.config/olvo/
env HOME="$PWD/casa" XDG_CONFIG_HOME= LANG=C "$olvo" -reproduzir nenhum.txt 2> erro.txt
[ "$(cat erro.txt)" = "nenhum.txt: the file could not be opened" ] || { echo "replay: $(cat erro.txt)"; falhas=1; }
env HOME="$PWD/casa" XDG_CONFIG_HOME= LANG=C "$olvo" -fase x 2> erro.txt
[ "$(cat erro.txt)" = "$erro_pt" ] || { echo "the player's options file: $(cat erro.txt)"; falhas=1; }
exit $falhas
