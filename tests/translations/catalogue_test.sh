#!/bin/sh
# The catalogue is up to date with the code and read through: lupdate run
# over src/ into copies of translations/hengchuan_*.ts leaves them as they
# are (no text of the code missing, none that the code no longer has), and
# every translation in them is there and finished (a draft no one has read
# is marked unfinished).
# Usage: catalogue_test.sh SOURCE_FOLDER (LUPDATE names lupdate). Exits 77
# (skipped) where lupdate is not installed.
set -u
root=$1
lupdate=${LUPDATE:-}
[ -x "$lupdate" ] || { echo "skipped: lupdate is not installed (qt6-l10n-tools)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$root"/translations/hengchuan_*.ts; do
  cp "$ts" "$work/"
done
LUPDATE=$lupdate sh "$root/tools/translations/lupdate.sh" "$root" "$work"/hengchuan_*.ts || exit 1
for ts in "$root"/translations/hengchuan_*.ts; do
  name=translations/$(basename "$ts")
  if ! diff -u "$ts" "$work/$(basename "$ts")" >"$work/diff"; then
    echo "$name does not hold the texts the code marks (- in the file, + in the code):"
    head -n 60 "$work/diff"
    status=1
  fi
  unfinished=$(grep -c 'type="unfinished"' "$ts")
  if [ "$unfinished" -gt 0 ]; then
    echo "$name: $unfinished translations unfinished (drafts to read, mend and mark finished), at lines:"
    grep -n 'type="unfinished"' "$ts" | cut -d: -f1 | tr '\n' ' '
    echo
    status=1
  fi
  if grep -n '<translation></translation>' "$ts"; then
    echo "$name: the translations above are empty"
    status=1
  fi
  echo "$name: $(grep -c '<source>' "$ts") texts"
done
[ $status -eq 0 ] || echo "tools/translations/update.sh brings the files up to date and drafts what is new."
exit $status
