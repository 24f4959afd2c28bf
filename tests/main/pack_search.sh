#!/usr/bin/env bash
# The game finds its pack from any folder: beside its executable (the build
# folder), in <prefix>/share/olvo of a relocated install, through
# OLVO_RECURSOS; the log names the file it opened. A five-frame replay keeps
# each start cheap.
set -u
olvo=$1; pack=$2; gravacao=$3
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 0; }
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/vazio" "$dir/prefixo/bin" "$dir/prefixo/share/olvo" "$dir/so" "$dir/pacotes"
cp "$olvo" "$dir/prefixo/bin/olvo"; cp "$pack" "$dir/prefixo/share/olvo/recursos.dad"
cp "$olvo" "$dir/so/olvo"; cp "$pack" "$dir/pacotes/recursos.dad"
cd "$dir/vazio"
unset OLVO_RECURSOS
# executable | OLVO_RECURSOS | the pack it must open
casos=(
  "$olvo||$(dirname "$olvo")/recursos.dad"
  "$dir/prefixo/bin/olvo||$dir/prefixo/share/olvo/recursos.dad"
  "$dir/so/olvo|$dir/pacotes|$dir/pacotes/recursos.dad"
  "$dir/so/olvo|$dir/pacotes/recursos.dad|$dir/pacotes/recursos.dad"
)
for caso in "${casos[@]}"; do
  IFS='|' read -r exe variavel esperado <<< "$caso"
  OLVO_RECURSOS=$variavel ALSOFT_DRIVERS=null timeout 120 "$exe" -log -reproduzir "$gravacao" -medir > out.txt 2> log.txt; rc=$?
  [ $rc -eq 0 ] || { echo "$exe: exit $rc"; grep -v "^[A-Z]* - " log.txt | head; exit 1; }
  grep -q "^estado final: " out.txt || { echo "$exe: no final state"; cat out.txt; exit 1; }
  # the first pack opened at start: the path, then the success line
  aberto=$(grep -B1 -m1 "^PLATAFORMA - Arquivo aberto com sucesso" log.txt | head -1)
  [ "$aberto" = "PLATAFORMA - $esperado" ] || { echo "$exe: opened '$aberto', expected $esperado"; exit 1; }
done
echo ok
