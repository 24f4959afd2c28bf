#!/usr/bin/env bash
# File names from the command line, and what a file holds, reach the terminal
# only as text: every control, C1 control or invalid byte shows as \xNN (an
# ESC or a CSI in a name would otherwise drive the terminal). A folder given
# as a level is told as a folder. None of these needs a display.
set -u
olvo=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
unset DISPLAY
# English, whatever the machine's language: the copy of the game below has no catalogs beside it
unset LC_ALL LC_MESSAGES LANGUAGE; export LANG=C

mkdir pasta
printf 'olvo-gravacao 1\nsemente 1\n\033[2J\303 1 2\n' > evento.txt
ruim=$'n\e[31m\xc2\x9b\xff.txt'
printf 'olvo-nivel 1\nterreno 0 0 700\nMM\nfim\n' > "$ruim"

# arguments (one per line) | exit code | standard error, exactly
falhas=0
caso() {
  local esperado_rc=$1 esperado=$2; shift 2
  "$olvo" "$@" > saida.txt 2> erro.txt; local rc=$?
  if [ $rc -ne "$esperado_rc" ] || [ "$(head -1 erro.txt)" != "$esperado" ]; then
    echo "olvo$(printf " %q" "$@"): exit $rc (expected $esperado_rc)"; echo "  got:      $(head -1 erro.txt | od -c | head -3)"
    echo "  expected: $esperado"; falhas=1
  fi
}
caso 1 'pasta: is a folder, not a level file' -verificar-nivel pasta
caso 1 "$PWD/pasta: is a folder, not a level file" -verificar-nivel "$PWD/pasta"
caso 1 'x\x1B]0;titulo\x07.txt: the file could not be opened' -reproduzir $'x\e]0;titulo\a.txt'
caso 1 'a\xC2\x9B31m.txt: the file could not be opened' -verificar-nivel $'a\xc2\x9b31m.txt'
caso 1 'n\x1B[31m\xC2\x9B\xFF.txt:5: the hero is missing: expected a line "heroi <x> <y>" (where he starts)' -verificar-nivel "$ruim"
caso 1 'evento.txt:3: expected "quadro <ms>", "quadros <n> <ms>", "semente <n>" or an event (pressionar|soltar <device> <element>, texto <code>, roda <n>, mover|ponteiro <x> <y>, fechar, foco S|N, eixo <device> <axis> <value>, conectar|desconectar <device>); found "\x1B[2J\xC3"' -reproduzir evento.txt

# --help names the pack's places beside the executable, whatever its folder is called.
mkdir $'\e[2Jjogo' && cp "$olvo" $'\e[2Jjogo/olvo'
$'./\e[2Jjogo/olvo' --help > ajuda.txt 2>&1
grep -qxF "  $PWD/\\x1B[2Jjogo/recursos.dad" ajuda.txt \
  || { echo "--help shows the executable's folder unsafely:"; grep -a "recursos.dad" ajuda.txt | od -c | head; falhas=1; }
exit $falhas
