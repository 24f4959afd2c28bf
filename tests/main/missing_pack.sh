#!/usr/bin/env bash
# Without recursos.dad anywhere: one line on standard error naming every
# place tried, exit code 0, no window. The executable is copied into a
# folder of its own, laid out as an install (bin/olvo, share/locale), so
# that no pack lies beside it; the line is in the language asked for.
set -u
olvo=$1 locale=$2
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/bin" "$dir/vazio" "$dir/share"
cp "$olvo" "$dir/bin/olvo"
cp -r "$locale" "$dir/share/locale"
olvo=$dir/bin/olvo
cd "$dir/vazio"
unset OLVO_RECURSOS LC_ALL LC_MESSAGES LANGUAGE
lugares="recursos.dad, $dir/bin/recursos.dad, $dir/share/olvo/recursos.dad"
esperado="Erro ao abrir arquivo de recursos (procurado em: $lugares; OLVO_RECURSOS não definida)"
export LANG=pt_BR.UTF-8
for args in "" "-vsyncOff -telacheia"; do
  err=$(timeout 20 "$olvo" $args 2>&1 >/dev/null); rc=$?
  [ $rc -eq 0 ] || { echo "exit code $rc with '$args'"; exit 1; }
  [ "$err" = "$esperado" ] || { echo "stderr was: $err"; echo "expected:   $esperado"; exit 1; }
done
# With -log the message stands on its own line among the modules' log lines
# (which are the same in every language), and no module finaliser of a
# started game (entities) runs.
err=$(timeout 20 "$olvo" -log 2>&1 >/dev/null); rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc with -log"; exit 1; }
printf '%s\n' "$err" | grep -qxF "$esperado" || { echo "stderr was: $err"; exit 1; }
printf '%s\n' "$err" | grep -qx "PLATAFORMA - Erro ao abrir arquivo de recursos" || { echo "stderr was: $err"; exit 1; }
printf '%s\n' "$err" | grep -q "^ENTIDADES" && { echo "entities ran: $err"; exit 1; }
# OLVO_RECURSOS joins the places when set.
err=$(OLVO_RECURSOS="$dir/nada" timeout 20 "$olvo" 2>&1 >/dev/null)
[ "$err" = "Erro ao abrir arquivo de recursos (procurado em: $lugares, $dir/nada)" ] ||
  { echo "with OLVO_RECURSOS: $err"; exit 1; }
# Any other language, or none, is English.
for lang in C en_US.UTF-8 de_DE.UTF-8; do
  err=$(LANG=$lang timeout 20 "$olvo" 2>&1 >/dev/null)
  [ "$err" = "Could not open the resource file (looked in: $lugares; OLVO_RECURSOS not set)" ] ||
    { echo "LANG=$lang: $err"; exit 1; }
done
echo ok
