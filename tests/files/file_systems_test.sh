#!/usr/bin/env bash
# Saves on real file systems, by an ordinary user, tried as a new user would:
#   tmpfs  a 2 MB tmpfs and the user's own limits: a full disk under an
#          in-place save, the file-size limit, a read-only file, an ACL and
#          an extended attribute, a sticky folder, a bind-mounted file;
#   exfat  exFAT through exfat-fuse on a loop device (a USB stick): new
#          files, overwrites, the file-size limit, and what a SIGKILL leaves.
# Needs root (to mount, and to become a throwaway user with setpriv); skips
# (77) with the reason where something it needs is missing.
# Usage: file_systems_test.sh tmpfs|exfat HENGCHUAN_CLI ATTRIBUTE_FILE
set -u
mode=$1 cli=$2 ini=$3
user=64123 other=64124  # throwaway ids that own nothing else

skip() {
  echo "SKIP: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "mounting file systems and becoming a throwaway user need root"
command -v setpriv >/dev/null || skip "setpriv (util-linux) is missing"

work=$(mktemp -d)
chmod 755 "$work"
mounts=() loops=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"; done
  for l in "${loops[@]}"; do losetup -d "$l"; done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
as_user() { setpriv --reuid="$user" --regid="$user" --clear-groups -- "$@"; }
# generate N formulas into FILE, as the throwaway user; standard error in $work/err
generate() {
  as_user "$cli" generate --attributes "$ini" --select-all --count "$1" --seed "${3:-1}" --quiet --output "$2" 2>"$work/err"
}
# N formulas into FILE as root: a fixture
fixture() { "$cli" generate --attributes "$ini" --select-all --count "$1" --seed 9 --quiet --output "$2"; }
says() { grep -q "$1" "$work/err" || { echo "  message: $(cat "$work/err")"; return 1; }; }
only() {  # only the names given stand in folder $1
  local dir=$1
  shift
  [ "$(ls -A "$dir" | sort | tr '\n' ' ')" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] ||
    { echo "  in $dir: $(ls -A "$dir" | tr '\n' ' ')"; return 1; }
}
group_reads_only() { getfacl -cn "$1" 2>/dev/null | grep -qx "group::r--"; }
lines() { [ "$(grep -c $'\r$' "$1")" = "$2" ]; }

case "$mode" in
tmpfs)
  t=$work/t
  mkdir "$t"
  mount -t tmpfs -o size=2m,mode=0755 tmpfs "$t" || skip "cannot mount a tmpfs here"
  mounts+=("$t")

  # A folder the user may not write, a file in it that the user may: the save
  # is written in place, and the disk fills up before the new content fits.
  mkdir "$t/locked"
  fixture 100 "$work/old.txt" && cp "$work/old.txt" "$t/locked/mine.txt" && chown "$user" "$t/locked/mine.txt"
  head -c $((1900 * 1024)) /dev/zero >"$t/filler"
  generate 12000 "$t/locked/mine.txt"
  check "in place on a full disk: exit 1" [ $? = 1 ]
  check "in place on a full disk: says so" says "磁盘空间不足"
  check "in place on a full disk: the old file whole" cmp -s "$work/old.txt" "$t/locked/mine.txt"
  check "in place on a full disk: nothing else" only "$t/locked" mine.txt
  rm "$t/filler"
  generate 2000 "$t/locked/mine.txt"
  check "in place with room: written" lines "$t/locked/mine.txt" 2000

  # A group save in place (the same locked folder) with room for the first
  # group but not the second: no group file changes, nothing is left.
  for k in 1 2 3; do printf 'old %s\r\n' $k >"$t/locked/组$k.txt" && chown "$user" "$t/locked/组$k.txt"; done
  fixture 3000 "$work/groups.txt" && chmod 644 "$work/groups.txt"
  free=$(df --output=avail -B1K "$t" | tail -1)
  head -c $(((free - 300) * 1024)) /dev/zero >"$t/filler"
  as_user "$cli" split "$work/groups.txt" --groups 3 --output-dir "$t/locked" 2>"$work/err"
  check "group save in place on a full disk: exit 1" [ $? = 1 ]
  check "group save in place on a full disk: says nothing changed" says "组2.txt\"：磁盘空间不足。没有改动任何文件"
  check "group save in place on a full disk: every group as it was" \
    [ "$(cat "$t/locked/组1.txt" "$t/locked/组2.txt" "$t/locked/组3.txt")" = "$(printf 'old 1\r\nold 2\r\nold 3\r\n')" ]
  check "group save in place on a full disk: nothing else" only "$t/locked" mine.txt 组1.txt 组2.txt 组3.txt
  rm "$t/filler"
  as_user "$cli" split "$work/groups.txt" --groups 3 --output-dir "$t/locked" 2>"$work/err"
  check "group save in place with room: written" [ "$(cat "$t/locked"/组?.txt)" = "$(cat "$work/groups.txt")" ]

  # ulimit -f: the file-size limit is an error like any other.
  mkdir "$work/own" && chown "$user" "$work/own" && cp "$work/old.txt" "$work/own/old.txt" && chown "$user" "$work/own/old.txt"
  (ulimit -f 100 && generate 3000 "$work/own/old.txt")
  check "file-size limit: exit 1, no signal" [ $? = 1 ]
  check "file-size limit: says so" says "文件太大"
  check "file-size limit: the old file whole" cmp -s "$work/old.txt" "$work/own/old.txt"
  check "file-size limit: nothing else" only "$work/own" old.txt

  # chmod 444 on one's own file: refused as a plain overwrite is.
  chmod 444 "$work/own/old.txt"
  generate 50 "$work/own/old.txt"
  check "read-only file: exit 1" [ $? = 1 ]
  check "read-only file: says so" says "是只读的"
  check "read-only file: unchanged" cmp -s "$work/old.txt" "$work/own/old.txt"

  # setfacl -m u:other:rw; setfattr -n user.note: both stay, and the group
  # bits do not become the ACL's mask.
  if command -v setfacl >/dev/null && command -v setfattr >/dev/null; then
    f=$work/own/acl.txt
    cp "$work/old.txt" "$f" && chown "$user" "$f" && chmod 640 "$f"
    if setfacl -m "u:$other:rw" "$f" && setfattr -n user.note -v kept "$f"; then
      acl=$(getfacl -cn "$f" 2>/dev/null)
      generate 50 "$f"
      check "ACL: saved" lines "$f" 50
      check "ACL: kept" [ "$(getfacl -cn "$f" 2>/dev/null)" = "$acl" ]
      check "ACL: the owning group gains no write access" group_reads_only "$f"
      check "extended attribute: kept" [ "$(getfattr --only-values -n user.note "$f" 2>/dev/null)" = kept ]
    else
      echo "note: no ACLs or user extended attributes in $work, not tried"
    fi
  fi

  # Another user's writable file in a sticky folder: the rename would be
  # refused, the file is written in place and keeps its owner.
  mkdir -m 1777 "$t/sticky"
  cp "$work/old.txt" "$t/sticky/shared.txt" && chown "$other" "$t/sticky/shared.txt" && chmod 666 "$t/sticky/shared.txt"
  generate 60 "$t/sticky/shared.txt"
  check "sticky folder: exit 0" [ $? = 0 ]
  check "sticky folder: saved" lines "$t/sticky/shared.txt" 60
  check "sticky folder: owner kept" [ "$(stat -c %u "$t/sticky/shared.txt")" = "$other" ]
  check "sticky folder: nothing else" only "$t/sticky" shared.txt

  # A bind-mounted file: the rename gives EBUSY, the file is written in place.
  mkdir "$work/bind" && chown "$user" "$work/bind"
  cp "$work/old.txt" "$work/bind/source.txt" && touch "$work/bind/seen.txt" && chown "$user" "$work/bind"/*.txt
  if mount --bind "$work/bind/source.txt" "$work/bind/seen.txt"; then
    mounts+=("$work/bind/seen.txt")
    generate 70 "$work/bind/seen.txt"
    check "bind-mounted file: exit 0" [ $? = 0 ]
    check "bind-mounted file: written through" lines "$work/bind/source.txt" 70
    check "bind-mounted file: nothing else" only "$work/bind" seen.txt source.txt
  else
    echo "note: bind mounts are not permitted here, not tried"
  fi
  ;;

exfat)
  for tool in losetup mkfs.exfat mount.exfat-fuse; do command -v $tool >/dev/null || skip "$tool is missing"; done
  [ -c /dev/fuse ] || skip "/dev/fuse is missing"
  truncate -s 32M "$work/stick.img"
  loop=$(losetup -f --show "$work/stick.img" 2>/dev/null) || skip "no loop device can be set up here"
  loops+=("$loop")
  mkfs.exfat "$loop" >/dev/null || skip "mkfs.exfat failed"
  u=$work/u
  mkdir "$u"
  mount.exfat-fuse -o umask=000 "$loop" "$u" 2>/dev/null || skip "exfat-fuse cannot mount here"
  mounts+=("$u")

  generate 100 "$u/u.txt"
  check "exFAT: a new file" lines "$u/u.txt" 100
  generate 200 "$u/u.txt" 2
  check "exFAT: an overwrite, as echo x > u.txt works" [ $? = 0 ]
  check "exFAT: overwritten" lines "$u/u.txt" 200
  check "exFAT: nothing else" only "$u" u.txt
  cp "$u/u.txt" "$work/before.txt"
  (ulimit -f 100 && generate 3000 "$u/u.txt")
  check "exFAT, file-size limit: exit 1" [ $? = 1 ]
  check "exFAT, file-size limit: says so" says "文件太大"
  check "exFAT, file-size limit: the old file whole" cmp -s "$work/before.txt" "$u/u.txt"
  check "exFAT, file-size limit: nothing left behind" only "$u" u.txt

  # SIGKILL at random moments: the file is old or new, whole, and what stays
  # beside it says what it is.
  good=1
  for round in $(seq 1 12); do
    setpriv --reuid="$user" --regid="$user" --clear-groups -- \
      "$cli" generate --attributes "$ini" --select-all --count 60000 --seed "$round" --quiet --output "$u/u.txt" 2>/dev/null &
    sleep "0.$((RANDOM % 9 + 1))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    n=$(grep -c $'\r$' "$u/u.txt")
    [ "$n" = 200 ] || [ "$n" = 60000 ] || { echo "  round $round: $n lines"; good=0; }
    for f in $(ls -A "$u"); do
      case "$f" in u.txt) ;; .hengchuan-??????.tmp) rm "$u/$f" ;; *) echo "  left: $f"; good=0 ;; esac
    done
    cp "$work/before.txt" "$u/u.txt"
  done
  check "exFAT, SIGKILL: old or new whole, leftovers named .hengchuan-XXXXXX.tmp" [ $good = 1 ]
  ;;
*)
  echo "usage: $0 tmpfs|exfat HENGCHUAN_CLI ATTRIBUTE_FILE" >&2
  exit 2
  ;;
esac

echo "$mode: $failures failed"
[ $failures = 0 ]
