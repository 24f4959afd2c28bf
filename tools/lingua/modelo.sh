#!/usr/bin/env bash
# modelo.sh ROOT POTFILES OUT [XGETTEXT OPTION...] — the template of every
# text a player reads: the texts marked in the sources POTFILES lists (read
# with the options given), then those of the desktop entries and AppStream
# metadata under ROOT/dist, which msgfmt writes back translated at build.
# OUT is not written when nothing at all is marked.
set -eu
raiz=$1 potfiles=$2 saida=$3; shift 3
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
cd "$raiz"
xgettext "$@" -f "$potfiles" -o "$tmp/1codigo.pot"
for f in dist/*.desktop.in; do
  [ -f "$f" ] || continue
  # the Name is the game's, the same in every language
  xgettext -L Desktop -k -kGenericName -kComment -kKeywords --from-code=UTF-8 --add-location=file \
    -o "$tmp/2$(basename "$f").pot" "$f"
done
for f in dist/*.metainfo.xml.in; do
  [ -f "$f" ] || continue
  xgettext --its=po/its/olvo-metainfo.its --add-location=file -o "$tmp/3$(basename "$f").pot" "$f"
done
pots=("$tmp"/*.pot)
[ -f "${pots[0]}" ] || exit 0
msgcat --use-first -o "$saida" "${pots[@]}"
