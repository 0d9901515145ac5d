#!/usr/bin/env bash
# What another user leaves in a folder, as hengchuan-cli.exe meets it under
# Wine: Wine shows a file of another Unix user as owned by another SID
# (ANONYMOUS LOGON), and a folder others may write (1777, as /tmp) as one
# Everyone may add files to, so the owner check and the shared folder's
# journal name of the Windows build are tried from outside here:
#   - in a shared folder, another's journal at the user's own name is said,
#     neither followed nor removed, and the save goes on; one at the plain
#     name is left alone without a word;
#   - in the user's folder, another's journal is said and kept;
#   - the user's own journal naming another's temporary file is not
#     finished: a read says so and goes on, a save is refused.
# Needs root (to give files to a throwaway user); skips (77) otherwise.
# Usage: other_users_under_wine.sh HENGCHUAN_CLI_EXE WINE_FOLDER ATTRIBUTE_FILE
set -u
exe=$1 wine_folder=$2 ini=$3
other=64124     # a throwaway id that owns nothing else
wine_user=1000  # the number ending the SID Wine gives its user (S-1-5-21-0-0-0-1000)
wine_helper="$(cd "$(dirname "$0")/../windows" && pwd)/wine.sh"
. "$(dirname "$0")/../support/checks.sh"

[ "$(id -u)" = 0 ] || { echo "SKIP: giving files to another user needs root"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$ini" 属性.ini

# The CLI as on Chinese Windows; its standard error, in UTF-8, in $work/err.
cli() {
  sh "$wine_helper" "$wine_folder" "$exe" "$@" 2>"$work/err.gbk"
  local status=$?
  iconv -f GB18030 -t UTF-8 "$work/err.gbk" >"$work/err"
  return $status
}
save_groups() { cli generate --attributes 属性.ini --select-all --count 20 --seed 1 --quiet --groups 2 --output-dir "$1"; }
says() { grep -qF "$1" "$work/err" || { echo "  message: $(cat "$work/err")"; return 1; }; }
lacks() { ! grep -qF "$1" "$work/err" || { echo "  message: $(cat "$work/err")"; return 1; }; }
# plant FILE CONTENT: a file of the other user's
plant() { printf '%b' "$2" >"$1" && chown "$other" "$1"; }
holds() { [ "$(cat "$1")" = "$(printf '%b' "$2")" ]; }

# A shared folder: the other's journals at the user's name and at the plain
# name, each naming the other's temporary file for 组1.txt.
mkdir -m 1777 shared
plant shared/.hengchuan-aaaaaa.tmp 'planted\r\n'
plant shared/.hengchuan-journal-$wine_user 'hengchuan save journal 2\nC\t.hengchuan-aaaaaa.tmp\t组1.txt\nend\n'
plant shared/.hengchuan-journal 'hengchuan save journal 2\nR\t.hengchuan-aaaaaa.tmp\t组1.txt\nend\n'
save_groups shared
check "shared folder, the other's journals: saved, exit 0" [ $? = 0 ]
check "shared folder: the one at the user's name said with its owner" says "shared\\.hengchuan-journal-$wine_user\" 不能当作保存记录（它属于用户 "
check "shared folder: the one at the plain name left without a word" lacks "shared\\.hengchuan-journal\""
check "shared folder: the new groups, not the planted content" eval 'lacks "补完" && ! grep -q planted shared/组1.txt'
check "shared folder: the other's files kept" holds shared/.hengchuan-aaaaaa.tmp 'planted\r\n'
check "shared folder: the other's journals kept" eval '[ -e shared/.hengchuan-journal ] && [ -e shared/.hengchuan-journal-$wine_user ]'

# The user's folder: another's journal there is said; the user's own naming
# another's temporary file is not finished.
mkdir -m 755 mine
printf 'old\r\n' >mine/组1.txt
plant mine/.hengchuan-bbbbbb.tmp 'planted\r\n'
plant mine/.hengchuan-journal 'hengchuan save journal 2\nR\t.hengchuan-bbbbbb.tmp\t组1.txt\nend\n'
cli stats mine/组1.txt >/dev/null
check "the user's folder, the other's journal: a read goes on" [ $? = 0 ]
check "the user's folder: the other's journal said" says "不能当作保存记录（它属于用户 "
check "the user's folder: 组1.txt unchanged" holds mine/组1.txt 'old\r\n'
chown 0 mine/.hengchuan-journal
cli stats mine/组1.txt >/dev/null
check "the user's journal naming the other's file: a read goes on" [ $? = 0 ]
check "the user's journal naming the other's file: said" says "临时文件 \"mine\\.hengchuan-bbbbbb.tmp\" 不是你的"
save_groups mine
status=$?
check "the user's journal naming the other's file: a save refused" eval '[ $status = 1 ] && says "补完时出错"'
check "the user's journal naming the other's file: nothing changed" eval 'holds mine/组1.txt "old\r\n" &&
  [ -e mine/.hengchuan-journal ] && [ ! -e mine/组2.txt ]'

checks_end "other users under Wine"
