#!/usr/bin/env bash
# Without recursos.dad: one line on standard error, exit code 0, no window.
set -u
olvo=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
for args in "" "-vsyncOff -telacheia"; do
  err=$(timeout 20 "$olvo" $args 2>&1 >/dev/null); rc=$?
  [ $rc -eq 0 ] || { echo "exit code $rc with '$args'"; exit 1; }
  [ "$err" = "Erro ao abrir arquivo de recursos" ] || { echo "stderr was: $err"; exit 1; }
done
# With -log the message stands on its own line among the modules' log lines,
# and no module finaliser of a started game (entities) runs.
err=$(timeout 20 "$olvo" -log 2>&1 >/dev/null); rc=$?
[ $rc -eq 0 ] || { echo "exit code $rc with -log"; exit 1; }
printf '%s\n' "$err" | grep -qx "Erro ao abrir arquivo de recursos" || { echo "stderr was: $err"; exit 1; }
printf '%s\n' "$err" | grep -q "^ENTIDADES" && { echo "entities ran: $err"; exit 1; }
echo ok
