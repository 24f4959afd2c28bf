#!/usr/bin/env bash
# catalogos.sh ROOT POTFILES PO... — every catalog complete and sound against
# the texts marked in the sources right now (not the committed template;
# with those of dist/'s desktop entry and metadata: modelo.sh):
# each marked text translated, nothing fuzzy, and every translation carrying
# the printf placeholders of its English (msgfmt checks the c-format texts,
# with the flags of the fresh extraction, not of the catalog). One line per
# problem on standard output; exit 1 if any.
# The xgettext options come after POTFILES, before the catalogs, between --
# and --: catalogos.sh ROOT POTFILES -- --keyword=_ … -- pt_BR.po
set -u
raiz=$1 potfiles=$2; shift 2
opcoes=()
if [ "${1:-}" = "--" ]; then
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do opcoes+=("$1"); shift; done
  shift
fi
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
bash "$(dirname "$0")/modelo.sh" "$raiz" "$potfiles" "$tmp/olvo.pot" "${opcoes[@]}" || { echo "xgettext failed"; exit 1; }
[ -f "$tmp/olvo.pot" ] || : > "$tmp/olvo.pot" # nothing marked: xgettext writes nothing
falhou=0
for po in "$@"; do
  nome=$(basename "$po")
  if ! msgfmt --check -o /dev/null "$po" 2> "$tmp/erros"; then
    grep -v "warning: header field" "$tmp/erros" | sed "s|^|$nome: |"; falhou=1; continue
  fi
  if [ ! -s "$tmp/olvo.pot" ]; then continue; fi
  # The catalog's translations under the fresh template's texts and flags.
  msgmerge --quiet --no-fuzzy-matching -o "$tmp/junto.po" "$po" "$tmp/olvo.pot" 2> "$tmp/erros" ||
    { sed "s|^|$nome: |" "$tmp/erros"; falhou=1; continue; }
  if ! msgfmt --check-format -o /dev/null "$tmp/junto.po" 2> "$tmp/erros"; then
    # msgfmt names the merged copy: tell the msgid instead of its line there
    grep -v '^msgfmt: found' "$tmp/erros" | sed "s|^$tmp/junto.po:[0-9]*: |$nome: |"; falhou=1
  fi
  for caso in "untranslated:not translated" "only-fuzzy:fuzzy"; do
    # each msgid on one line, its continuation lines joined; the header ("") left out
    msgattrib --no-obsolete --${caso%%:*} "$tmp/junto.po" 2>/dev/null | awk '
      /^msgid / { m = substr($0, 8, length($0) - 8); em = 1; next }
      /^"/ && em { m = m substr($0, 2, length($0) - 2); next }
      em { if (m != "") print m; em = 0 }' > "$tmp/lista"
    while IFS= read -r m; do echo "$nome: ${caso#*:}: \"$m\""; falhou=1; done < "$tmp/lista"
  done
done
n=$(grep -c '^msgid ' "$tmp/olvo.pot"); [ "$n" -gt 0 ] && n=$((n - 1)) # the header is no text
[ $falhou -eq 0 ] && echo "ok: $# catalog(s), $n texts"
exit $falhou
