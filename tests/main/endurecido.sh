#!/usr/bin/env bash
# The programs are built with Debian's hardening: the whole GOT read-only
# after start-up (RELRO with BIND_NOW), stack canaries, and the fortified
# libc calls (__*_chk) that _FORTIFY_SOURCE puts where a size is known.
# Usage: endurecido.sh PROGRAM...
set -u
falhas=0
for p in "$@"; do
  dinamica=$(readelf -dW "$p") || { echo "$p: not an ELF file"; falhas=1; continue; }
  simbolos=$(readelf --dyn-syms -W "$p")
  grep -qE "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" <<< "$dinamica" || { echo "$p: no BIND_NOW (link with -z now)"; falhas=1; }
  readelf -lW "$p" | grep -q "GNU_RELRO" || { echo "$p: no GNU_RELRO segment (link with -z relro)"; falhas=1; }
  grep -qE " __stack_chk_fail" <<< "$simbolos" || { echo "$p: no stack protector (-fstack-protector-strong)"; falhas=1; }
  grep -qE " __[a-z]+_chk(@|$)" <<< "$simbolos" || { echo "$p: no fortified calls (-D_FORTIFY_SOURCE=2 with optimisation)"; falhas=1; }
done
exit $falhas
