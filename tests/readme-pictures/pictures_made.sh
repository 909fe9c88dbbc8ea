#!/bin/sh
# pictures_made.sh SOURCE PACK OUT: runs tools/readme-pictures over PACK into a fresh OUT
# and holds its pictures to the docs/*.png names the README shows, each a palette PNG.
set -eu
source=$1 pack=$2 out=$3

rm -rf "$out"
sh "$source/tools/readme-pictures" --pack "$pack" "$out"

grep -o 'docs/[A-Za-z0-9_-]*\.png' "$source/README.md" | sed 's|^docs/||' | sort -u >"$out.shown"
(cd "$out" && ls) | sort >"$out.made"
[ -s "$out.shown" ] || { echo "the README shows no picture of docs/" >&2; exit 1; }
if ! cmp -s "$out.shown" "$out.made"; then
    echo "pictures the README shows (<) and pictures made (>) differ:" >&2
    diff "$out.shown" "$out.made" >&2 || true
    exit 1
fi
# Each is a palette PNG: the signature, then colour type 3 in the header.
for picture in "$out"/*.png; do
    if [ "$(od -An -c -j1 -N3 "$picture" | tr -d ' ')" != PNG ] ||
        [ "$(od -An -tu1 -j25 -N1 "$picture" | tr -d ' ')" != 3 ]; then
        echo "$picture is not a palette PNG" >&2
        exit 1
    fi
done
