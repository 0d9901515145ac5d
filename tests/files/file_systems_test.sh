#!/usr/bin/env bash
# Saves on real file systems, by an ordinary user, tried as a new user would:
#   tmpfs  a 2 MB tmpfs and the user's own limits: a full disk under an
#          in-place save, the file-size limit, a read-only file, an ACL and
#          an extended attribute, a sticky folder, a bind-mounted file;
#   exfat  exFAT through exfat-fuse on a loop device (a USB stick): new
#          files, overwrites, the file-size limit, and what a SIGKILL leaves;
#   ext2   ext2 on a loop device, which reserves no room (no fallocate): a
#          save written in place over a file of many blocks, and one that
#          cannot fit.
# Needs root (to mount, and to become a throwaway user with setpriv); skips
# (77) with the reason where something it needs is missing.
# Usage: file_systems_test.sh tmpfs|exfat|ext2 HENGCHUAN_CLI ATTRIBUTE_FILE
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
  rm -rf "$work" "/tmp/hengchuan-$user"  # the throwaway user's cache, where it has no home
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
  check "in place on a full disk: says so" says "磁盘空间不足\|磁盘只剩"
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
  check "group save in place on a full disk: says nothing changed" says "磁盘空间不足。没有改动任何文件\|磁盘只剩 .* MB。没有改动任何文件"
  check "group save in place on a full disk: every group as it was" \
    [ "$(cat "$t/locked/组1.txt" "$t/locked/组2.txt" "$t/locked/组3.txt")" = "$(printf 'old 1\r\nold 2\r\nold 3\r\n')" ]
  check "group save in place on a full disk: nothing else" only "$t/locked" mine.txt 组1.txt 组2.txt 组3.txt
  rm "$t/filler"
  as_user "$cli" split "$work/groups.txt" --groups 3 --output-dir "$t/locked" 2>"$work/err"
  check "group save in place with room: written" [ "$(cat "$t/locked"/组?.txt)" = "$(cat "$work/groups.txt")" ]

  # The room is looked at before writing: a run whose shortest formulas
  # cannot fit is refused before it starts, a split that cannot fit at once;
  # both name what they need and what is left, and nothing changes.
  mkdir "$t/room" && chown "$user" "$t/room"
  as_user "$cli" generate --attributes "$ini" --select-all --count 200000 --quiet --output "$t/room/big.txt" 2>"$work/err"
  check "room, before the run: exit 1" [ $? = 1 ]
  check "room, before the run: says so" says "至少需要 .* MB，磁盘只剩 .* MB"
  fixture 40000 "$work/big.txt" && chmod 644 "$work/big.txt"
  as_user "$cli" split "$work/big.txt" --groups 4 --output-dir "$t/room" 2>"$work/err"
  check "room, a split: exit 1" [ $? = 1 ]
  check "room, a split: says so at once" says "需要 .* MB，磁盘只剩 .* MB。没有改动任何文件"
  check "room: nothing written" [ -z "$(ls -A "$t/room")" ]

  # A save written in place (a folder the user may not write) killed in the
  # middle: the next read of the file finishes it from the new content
  # staged in the user's cache, and says so.
  mkdir "$work/locked2"
  fixture 200 "$work/locked2/mine.txt" && chown "$user" "$work/locked2/mine.txt"
  "$cli" generate --attributes "$ini" --select-all --count 150000 --seed 5 --quiet --output "$work/new.txt"
  cut=0 good=1
  for round in $(seq 1 6); do
    cp "$work/old.txt" "$work/locked2/mine.txt" 2>/dev/null || fixture 100 "$work/locked2/mine.txt"
    chown "$user" "$work/locked2/mine.txt" && cp "$work/locked2/mine.txt" "$work/before.txt"
    setpriv --reuid="$user" --regid="$user" --clear-groups -- \
      "$cli" generate --attributes "$ini" --select-all --count 150000 --seed 5 --quiet --output "$work/locked2/mine.txt" 2>/dev/null &
    # The worst moment: once the first bytes of the file have changed.
    for _ in $(seq 1 1000); do cmp -s -n 4096 "$work/locked2/mine.txt" "$work/before.txt" || break; sleep 0.01; done
    sleep "0.0$((RANDOM % 10))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    cmp -s "$work/locked2/mine.txt" "$work/before.txt" || cmp -s "$work/locked2/mine.txt" "$work/new.txt" || cut=$((cut + 1))
    as_user "$cli" check "$work/locked2/mine.txt" >/dev/null 2>"$work/err"
    cmp -s "$work/locked2/mine.txt" "$work/before.txt" || cmp -s "$work/locked2/mine.txt" "$work/new.txt" ||
      { echo "  round $round: neither old nor new after check: $(cat "$work/err")"; good=0; }
  done
  echo "note: in place, SIGKILL: $cut of 6 rounds cut the file, each finished by the next check"
  check "in place, SIGKILL: old or new once the next read has run" [ $good = 1 ]
  check "in place, SIGKILL: nothing left beside the file" only "$work/locked2" mine.txt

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

ext2)
  for tool in losetup mkfs.ext2; do command -v $tool >/dev/null || skip "$tool is missing"; done
  truncate -s 16M "$work/ext2.img"
  loop=$(losetup -f --show "$work/ext2.img" 2>/dev/null) || skip "no loop device can be set up here"
  loops+=("$loop")
  mkfs.ext2 -q "$loop" || skip "mkfs.ext2 failed"
  e=$work/e
  mkdir "$e"
  mount -t ext2 "$loop" "$e" 2>/dev/null || skip "ext2 cannot be mounted here"
  mounts+=("$e")

  # A folder the user may not write, a file of the user's in it: written in
  # place, over old content of many blocks, with no room reserved first.
  mkdir "$e/locked"
  head -c 500000 /dev/urandom | base64 >"$e/locked/mine.txt" && chown "$user" "$e/locked/mine.txt"
  fixture 3000 "$work/new.txt"
  generate 3000 "$e/locked/mine.txt" 9
  check "ext2, in place: exit 0" [ $? = 0 ]
  check "ext2, in place: the new content" cmp -s "$work/new.txt" "$e/locked/mine.txt"
  check "ext2, in place: nothing else" only "$e/locked" mine.txt
  # More than the disk holds: refused before a byte changes, by the room check.
  cp "$e/locked/mine.txt" "$work/before.txt"
  generate 200000 "$e/locked/mine.txt"
  check "ext2, in place, no room: exit 1" [ $? = 1 ]
  check "ext2, in place, no room: says so" says "磁盘只剩\|磁盘空间不足"
  check "ext2, in place, no room: the old file whole" cmp -s "$work/before.txt" "$e/locked/mine.txt"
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
    # A kill between the journal and its removal leaves the journal: the
    # next touch of the file finishes the save.
    if [ -e "$u/.hengchuan-journal" ]; then
      as_user "$cli" check "$u/u.txt" >/dev/null 2>"$work/err"
      grep -q "现已补完" "$work/err" || { echo "  round $round: the journal was not finished"; good=0; }
    fi
    n=$(grep -c $'\r$' "$u/u.txt")
    [ "$n" = 200 ] || [ "$n" = 60000 ] || { echo "  round $round: $n lines"; good=0; }
    for f in $(ls -A "$u"); do
      case "$f" in u.txt) ;; .hengchuan-??????.tmp) rm "$u/$f" ;; *) echo "  left: $f"; good=0 ;; esac
    done
    cp "$work/before.txt" "$u/u.txt"
  done
  check "exFAT, SIGKILL: old or new whole once the next check has run, leftovers named .hengchuan-XXXXXX.tmp" [ $good = 1 ]

  # A split into its own folder killed at random moments (SIGKILL, SIGTERM,
  # SIGHUP): every formula of the input is in a named file, the next check
  # finishes a save cut short, and the groups are the old set or the new.
  rm -f "$u"/.hengchuan-*.tmp "$u/u.txt"
  mkdir "$u/g"
  fixture 60000 "$work/input.txt"
  mkdir "$work/split" && cp "$work/input.txt" "$work/split/组1.txt" && "$cli" split "$work/split/组1.txt" --groups 4 --output-dir "$work/split" --quiet
  good=1 finished=0
  signals=(KILL TERM HUP)
  for round in $(seq 1 9); do
    rm -f "$u"/g/* "$u"/g/.hengchuan-* && cp "$work/input.txt" "$u/g/组1.txt"
    for k in 2 3 4; do printf 'old %s+1\r\n' $k >"$u/g/组$k.txt"; done
    setpriv --reuid="$user" --regid="$user" --clear-groups -- \
      "$cli" split "$u/g/组1.txt" --groups 4 --output-dir "$u/g" --quiet 2>/dev/null &
    # Two rounds in three at the worst moment, right after 组1.txt was
    # replaced; the rest at a random one.
    if [ $((round % 3)) != 2 ]; then
      for _ in $(seq 1 2000); do cmp -s "$u/g/组1.txt" "$work/input.txt" || break; sleep 0.005; done
    else
      sleep "0.$((RANDOM % 6 + 1))"
    fi
    kill -"${signals[round % 3]}" $! 2>/dev/null
    wait $! 2>/dev/null
    missing=$(comm -23 <(sort -u "$work/input.txt") <(cat "$u"/g/组*.txt "$u"/g/.hengchuan-*.tmp 2>/dev/null | sort -u) | wc -l)
    [ "$missing" = 0 ] || { echo "  round $round: $missing formulas of the input in no file"; good=0; }
    as_user "$cli" check "$u"/g/组*.txt >/dev/null 2>"$work/err"
    grep -q "现已补完" "$work/err" && finished=$((finished + 1))
    if cmp -s "$u/g/组1.txt" "$work/input.txt"; then
      [ "$(cat "$u/g/组2.txt")" = "$(printf 'old 2+1\r')" ] || { echo "  round $round: a mixed set"; good=0; }
    else
      for k in 1 2 3 4; do cmp -s "$u/g/组$k.txt" "$work/split/组$k.txt" || { echo "  round $round: 组$k.txt mixed"; good=0; }; done
    fi
  done
  echo "note: exFAT split, SIGKILL/SIGTERM/SIGHUP: $finished of 9 rounds finished by the next check"
  check "exFAT, split into its own folder killed: no formula lost, old or new set" [ $good = 1 ]
  ;;
*)
  echo "usage: $0 tmpfs|exfat HENGCHUAN_CLI ATTRIBUTE_FILE" >&2
  exit 2
  ;;
esac

echo "$mode: $failures failed"
[ $failures = 0 ]
