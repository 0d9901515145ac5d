#!/bin/sh
# Qt's lupdate as the catalogue is made: every text that src/ marks for
# translation (tr(), QCoreApplication::translate, hc::Tr and
# HC_TRANSLATE_NOOP, base/translation.h) merged into the .ts files given,
# new ones unfinished and without a translation, ones no longer in the code
# dropped. No source locations are kept, so that a file changes only where
# its texts do.
#
#   lupdate.sh SOURCE_FOLDER TS_FILE...
#
# LUPDATE names the program where it is not Debian's (qt6-l10n-tools).
set -eu
[ $# -ge 2 ] || { echo "usage: lupdate.sh SOURCE_FOLDER TS_FILE..." >&2; exit 2; }
root=$1
shift
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate) || { echo "lupdate not found (scripts/setup.sh installs it)" >&2; exit 1; }
exec "$lupdate" -silent -locations none -no-obsolete -source-language zh_CN -extensions cpp,h \
  -tr-function-alias translate+=Tr,QT_TRANSLATE_NOOP+=HC_TRANSLATE_NOOP "$root/src" -ts "$@"
