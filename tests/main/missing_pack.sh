#!/usr/bin/env bash
# Without recursos.dad anywhere: one line on standard error naming every
# place tried, exit code 0, no window. The executable is copied into a
# folder of its own so that no pack lies beside it.
set -u
olvo=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
mkdir "$dir/bin" "$dir/vazio"
cp "$olvo" "$dir/bin/olvo"
olvo=$dir/bin/olvo
cd "$dir/vazio"
unset OLVO_RECURSOS
esperado="Erro ao abrir arquivo de recursos (procurado em: recursos.dad, $dir/bin/recursos.dad, $dir/share/olvo/recursos.dad; OLVO_RECURSOS nao definida)"
for args in "" "-vsyncOff -telacheia"; do
  err=$(timeout 20 "$olvo" $args 2>&1 >/dev/null); rc=$?
  [ $rc -eq 0 ] || { echo "exit code $rc with '$args'"; exit 1; }
  [ "$err" = "$esperado" ] || { echo "stderr was: $err"; echo "expected:   $esperado"; exit 1; }
done
# With -log the message stands on its own line among the modules' log lines,
# and no module finaliser of a started game (entities) runs.
err=$(timeout 20 "$olvo" -log 2>&1 >/dev/null); rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc with -log"; exit 1; }
printf '%s\n' "$err" | grep -qxF "$esperado" || { echo "stderr was: $err"; exit 1; }
printf '%s\n' "$err" | grep -qx "PLATAFORMA - Erro ao abrir arquivo de recursos" || { echo "stderr was: $err"; exit 1; }
printf '%s\n' "$err" | grep -q "^ENTIDADES" && { echo "entities ran: $err"; exit 1; }
# OLVO_RECURSOS joins the places when set.
err=$(OLVO_RECURSOS="$dir/nada" timeout 20 "$olvo" 2>&1 >/dev/null)
[ "$err" = "${esperado%; OLVO_RECURSOS nao definida)}, $dir/nada)" ] || { echo "with OLVO_RECURSOS: $err"; exit 1; }
echo ok
