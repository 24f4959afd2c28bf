#!/usr/bin/env bash
# Without a display, as over ssh: --help and --version work; every command
# that would open a window says in one line that a display is needed and ends
# with 1 (the windowing library used to abort: exit 134 and a core dump);
# the switches and the recording file are still checked first.
set -u
olvo=$1; versao=$2; gravacao=$3
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
ulimit -c 0
unset DISPLAY
# English, whatever the machine's language (tests/main/idioma.sh covers Portuguese)
unset LC_ALL LC_MESSAGES LANGUAGE; export LANG=C

saida=$("$olvo" --version 2>&1); rc=$?
[ $rc -eq 0 ] && [ "$saida" = "olvo $versao" ] || { echo "--version: exit $rc, '$saida'"; exit 1; }
"$olvo" -log --help > ajuda.txt 2>&1; rc=$?
[ $rc -eq 0 ] || { echo "--help: exit $rc"; cat ajuda.txt; exit 1; }
for texto in "-reproduzir FILE" "-gravar FILE" "-nivel LEVEL" "-fase N" "-perfil DIR" "-fantasma FILE" "-verificar-nivel LEVEL" "Right or D" "Space" "Escape" "F11" "recursos.dad (in the current folder)" "OLVO_RECURSOS"; do
  grep -qF -- "$texto" ajuda.txt || { echo "--help lacks '$texto'"; cat ajuda.txt; exit 1; }
done

printf 'olvo-gravacao 1\nquadro 16\npular 57\n' > ruim.txt
# arguments | exit code | the one line on standard error
casos=(
  "|1|olvo needs a graphical display: DISPLAY is not set (set DISPLAY, or run under a virtual one: xvfb-run -a olvo -reproduzir FILE)"
  "-log -telacheia|1|olvo needs a graphical display: DISPLAY is not set (set DISPLAY, or run under a virtual one: xvfb-run -a olvo -reproduzir FILE)"
  "-reproduzir $gravacao -medir|1|olvo needs a graphical display: DISPLAY is not set (set DISPLAY, or run under a virtual one: xvfb-run -a olvo -reproduzir FILE)"
  "-gravar novo.txt|1|olvo needs a graphical display: DISPLAY is not set (set DISPLAY, or run under a virtual one: xvfb-run -a olvo -reproduzir FILE)"
  "-reproduzir missing.txt|1|missing.txt: the file could not be opened"
  "-reproduzir ruim.txt -medir|1|ruim.txt:3: expected \"quadro <ms>\""
  "-reproduzir|2|-reproduzir needs a file: olvo -reproduzir FILE"
)
for caso in "${casos[@]}"; do
  IFS='|' read -r args esperado linha <<< "$caso"
  "$olvo" $args > out.txt 2> err.txt; rc=$?
  [ $rc -eq "$esperado" ] || { echo "'$args': exit $rc, expected $esperado"; cat err.txt; exit 1; }
  [ "$(wc -l < err.txt)" -eq 1 ] || { echo "'$args': not one line:"; cat err.txt; exit 1; }
  grep -qF -- "$linha" err.txt || { echo "'$args': stderr was:"; cat err.txt; exit 1; }
  [ ! -s out.txt ] || { echo "'$args': printed on standard output"; cat out.txt; exit 1; }
done
[ ! -e novo.txt ] || { echo "-gravar left a file without a game"; exit 1; }

# A display that does not open is the same error, naming it.
DISPLAY=:4917 "$olvo" 2> err.txt; rc=$?
[ $rc -eq 1 ] && grep -qF "DISPLAY=:4917 could not be opened" err.txt || { echo "bad DISPLAY: exit $rc"; cat err.txt; exit 1; }
echo ok
