#!/bin/sh
# Brings the catalogue up to date with the code: every text that src/ marks
# for translation into translations/hengchuan_zh_TW.ts and _zh_HK.ts (new
# ones added, ones no longer in the code dropped), and a draft for every new
# one, converted by OpenCC (s2twp for Taiwan, s2hk for Hong Kong) with the
# reviewed terms of translations/terms_*.txt put in place. The drafts stay
# unfinished until a person has read them: open the files in Qt Linguist
# (linguist translations/hengchuan_zh_TW.ts), or edit them, mend each draft
# and mark it finished (remove type="unfinished"). The build leaves
# unfinished texts out and the catalogue's test fails while any are left.
#
#   tools/translations/update.sh
#
# Needs lupdate (qt6-l10n-tools) and opencc, which scripts/setup.sh installs.
set -eu
cd "$(dirname "$0")/../.."
tools/translations/lupdate.sh . translations/hengchuan_zh_TW.ts translations/hengchuan_zh_HK.ts
for edition in zh_TW:s2twp zh_HK:s2hk; do
  language=${edition%%:*}
  cmake -DTS="translations/hengchuan_$language.ts" -DCONFIG="${edition#*:}.json" \
    -DTERMS="translations/terms_$language.txt" -P tools/translations/draft.cmake
done
# lupdate's own layout of the files, drafts included.
tools/translations/lupdate.sh . translations/hengchuan_zh_TW.ts translations/hengchuan_zh_HK.ts
for ts in translations/hengchuan_zh_TW.ts translations/hengchuan_zh_HK.ts; do
  echo "$ts: $(grep -c 'type="unfinished"' "$ts" || true) texts to review"
done
