#!/usr/bin/env bash
# The drawing figures of the whole game against the floor, at 1920 x 1080 and
# 960 x 540: for each size one X server (Xvfb, Mesa's software renderer)
# runs, back to back, the floor (olvo-piso: one and three full-screen layers
# of tiles) and the end-route replay with -medir, of this build and, when
# given, of an older executable ("before"). Prints the video update per
# frame, its ratio to the one-layer floor, the frame time's p99, start to
# first frame, start to the first frame with the hero, peak memory. Then the
# run through the game's three levels from the title menu (tests/game/
# gravacoes/jornada.txt: level 1, a game over and a restart on level 2, level
# 3): the frame time's median and p99 after the first second, and each level
# change from the choice to the end of the level's first frame; beside them
# the floor's one layer drawn as many times, whose p99 / median is the
# machine's own jitter.
#
#   bash bench/video/medir.sh [build dir] [older olvo executable]
#
# SFML 2.5 opens its window only on an X server's first screen, so each size
# gets its own server rather than a second screen of one.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
# Inside the X server the script runs itself again with "--tela SIZE" first.
tela=
if [ "${1:-}" = --tela ]; then tela=$2; shift 2; fi
build=$(cd "${1:-$raiz/build}" && pwd)
antes=${2:-}
rota=$raiz/tests/game/gravacoes/fim.txt
export ALSOFT_DRIVERS=null

# One replay: its -medir output reduced to "video p99 inicio heroi pico".
medir_jogo() {
  (cd "$build" && "$1" -reproduzir "$rota" -medir 2>/dev/null) | awk '
    /^  video /                  { v = $2 }
    /p99/                        { p = $(NF-1) }
    /ao primeiro quadro:/        { i = $(NF-1) }
    /heroi visivel/              { h = $(NF-1) }
    /VmHWM/                      { m = int($(NF-1) / 1024) }
    END { printf "%s %s %s %s %s\n", v, (p ? p : "-"), i, (h ? h : "-"), m }'
}

# The floor, one and three layers: "p1 p3".
medir_piso() {
  "$build/bench/video/olvo-piso" 300 2>/dev/null |
    awk '/1 camada:/ {a = $4} /3 camadas:/ {b = $4} END {print a, b}'
}

uma_tela() {
  local tamanho=$1
  # The floor before and after the replays, averaged: a shared machine's
  # load drifts over the minutes they take.
  local a1 a3 b1 b3 linhas=() rotulo exe
  read -r a1 a3 <<<"$(medir_piso)"
  for rotulo in antes depois; do
    exe=$build/olvo
    if [ $rotulo = antes ]; then [ -n "$antes" ] || continue; exe=$antes; fi
    linhas+=("$rotulo $(medir_jogo "$exe")")
  done
  read -r b1 b3 <<<"$(medir_piso)"
  local p1; p1=$(awk -v a="$a1" -v b="$b1" 'BEGIN{printf "%.2f", (a + b) / 2}')
  local p3; p3=$(awk -v a="$a3" -v b="$b3" 'BEGIN{printf "%.2f", (a + b) / 2}')
  echo "== $tamanho: piso 1 camada $p1 ms ($a1, $b1), 3 camadas $p3 ms ($a3, $b3)"
  printf '%-8s %10s %8s %9s %10s %10s %9s\n' build "video ms" "/piso" "p99 ms" "1o quadro" "heroi" "pico MB"
  local linha v p i h m
  for linha in "${linhas[@]}"; do
    read -r rotulo v p i h m <<<"$linha"
    printf '%-8s %10s %8s %9s %10s %10s %9s\n' $rotulo "$v" "$(awk -v a="$v" -v b="$p1" 'BEGIN{printf "%.2fx", a/b}')" \
      "$p" "$i ms" "$h ms" "$m"
  done
}
if [ -n "$tela" ]; then
  # A busy machine can hand over the display before the server answers.
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
  uma_tela "$tela"
  echo "-- tres fases a partir do menu ($tela)"
  (cd "$build" && "$build/olvo" -reproduzir "$raiz/tests/game/gravacoes/jornada.txt" -medir 2>/dev/null) |
    grep -E "tempo de quadro|troca de fase" | sed 's/^/jogo: /'
  # The same p99 / median of one unchanging frame drawn over and over, as
  # many frames as the run has: what this machine's jitter alone gives.
  "$build/bench/video/olvo-piso" 8000 1 2>/dev/null | grep camada
  exit 0
fi
for tamanho in 1920x1080 960x540; do
  xvfb-run -a -s "-screen 0 ${tamanho}x24" bash "$0" --tela "$tamanho" "$build" ${antes:+"$antes"}
done
