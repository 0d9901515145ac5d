#!/usr/bin/env bash
# Saves on real file systems, by an ordinary user, tried as a new user would:
#   tmpfs  a 2 MB tmpfs and the user's own limits: a full disk under an
#          in-place save, the file-size limit, a read-only file, an ACL and
#          an extended attribute, a sticky folder, a bind-mounted file;
#   exfat  exFAT through exfat-fuse on a loop device (a USB stick): new
#          files, overwrites, the file-size limit, and what a SIGKILL leaves;
#   ext2   ext2 on a loop device, which reserves no room (no fallocate) and
#          keeps no metadata journal: a save written in place over a file of
#          many blocks, one that cannot fit, and a split into its own folder
#          killed at the worst moment, the folder then moved, finished by the
#          next check wherever it is; e2fsck clean afterwards;
#   shared a sticky folder (1777, as /tmp) on a tmpfs, shared by two users
#          and root: every way the other user may plant a journal, a link, a
#          lock or a cache folder, each failing safely and said in Chinese.
# Needs root (to mount, and to become a throwaway user with setpriv); skips
# (77) with the reason where something it needs is missing.
# Usage: file_systems_test.sh tmpfs|exfat|ext2|shared HENGCHUAN_CLI ATTRIBUTE_FILE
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
  rm -rf "$work" "/tmp/hengchuan-$user" "/tmp/hengchuan-$other"  # the throwaway users' caches, where they have no home
}
trap cleanup EXIT

. "$(dirname "$0")/../support/checks.sh"
as_user() { setpriv --reuid="$user" --regid="$user" --clear-groups -- "$@"; }
as_other() { setpriv --reuid="$other" --regid="$other" --clear-groups -- "$@"; }
# generate N formulas into FILE, as the throwaway user; standard error in $work/err
generate() {
  as_user "$cli" generate --attributes "$ini" --select-all --count "$1" --seed "${3:-1}" --quiet --output "$2" 2>"$work/err"
}
# N formulas into FILE as root: a fixture
fixture() { "$cli" generate --attributes "$ini" --select-all --count "$1" --seed 9 --quiet --output "$2"; }
says() { grep -q "$1" "$work/err" || { echo "  message: $(cat "$work/err")"; return 1; }; }
lacks() { ! grep -q "$1" "$work/err" || { echo "  message: $(cat "$work/err")"; return 1; }; }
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
  for tool in losetup mkfs.ext2 e2fsck; do command -v $tool >/dev/null || skip "$tool is missing"; done
  truncate -s 32M "$work/ext2.img"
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

  mkdir "$e/v" && chown "$user" "$e/v"
  fixture 20000 "$work/input.txt"
  mkdir "$work/split" && cp "$work/input.txt" "$work/split/组1.txt" && "$cli" split "$work/split/组1.txt" --groups 10 --output-dir "$work/split" --quiet
  # A split into its own folder killed at the worst moment (after 组1.txt was
  # replaced) or at a random one, the folder then renamed: every formula in
  # a named file, and the next check, where the folder now is, finishes the
  # save cut short: the groups are the old set or the new one.
  good=1 finished=0
  for round in $(seq 1 8); do
    g=$e/v/g$round
    as_user mkdir "$g" && as_user cp "$work/input.txt" "$g/组1.txt"
    for k in $(seq 2 10); do printf 'old %s+1\r\n' $k | as_user tee "$g/组$k.txt" >/dev/null; done
    setpriv --reuid="$user" --regid="$user" --clear-groups -- "$cli" split "$g/组1.txt" --groups 10 --output-dir "$g" --quiet 2>/dev/null &
    if [ $((round % 2)) = 1 ]; then
      for _ in $(seq 1 4000); do cmp -s "$g/组1.txt" "$work/input.txt" || break; sleep 0.001; done
    else
      sleep "0.$((RANDOM % 4))$((RANDOM % 10))"
    fi
    kill -KILL $! 2>/dev/null
    wait $! 2>/dev/null
    as_user mv "$g" "$g.moved" && g=$g.moved
    missing=$(comm -23 <(sort -u "$work/input.txt") <(cat "$g"/组*.txt "$g"/.hengchuan-*.tmp 2>/dev/null | sort -u) | wc -l)
    [ "$missing" = 0 ] || { echo "  round $round: $missing formulas of the input in no file"; good=0; }
    as_user "$cli" check "$g/组2.txt" >/dev/null 2>"$work/err"
    grep -q "现已补完" "$work/err" && finished=$((finished + 1))
    grep -q "已删除" "$work/err" && { echo "  round $round: a read removed files: $(cat "$work/err")"; good=0; }
    if cmp -s "$g/组1.txt" "$work/input.txt"; then
      [ "$(cat "$g/组2.txt")" = "$(printf 'old 2+1\r')" ] || { echo "  round $round: a mixed set"; good=0; }
    else
      for k in $(seq 1 10); do cmp -s "$g/组$k.txt" "$work/split/组$k.txt" || { echo "  round $round: 组$k.txt mixed"; good=0; }; done
    fi
    [ -z "$(ls -A "$g" | grep -v '^组')" ] || [ "$(ls -A "$g" | grep -c hengchuan-journal)" = 0 ] ||
      { echo "  round $round: a journal left: $(ls -A "$g")"; good=0; }
    rm -rf "$g"
  done
  echo "note: ext2 split killed, folder moved: $finished of 8 rounds finished by the next check"
  check "ext2, split killed and its folder moved: no formula lost, old or new set" [ $good = 1 ]
  umount "$e" && mounts=("${mounts[@]:0:${#mounts[@]}-1}")
  e2fsck -fn "$loop" >"$work/fsck" 2>&1
  check "ext2: e2fsck finds nothing to mend" [ $? = 0 ] || cat "$work/fsck"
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
  good=1 journals=0 finished=0
  for round in $(seq 1 12); do
    setpriv --reuid="$user" --regid="$user" --clear-groups -- \
      "$cli" generate --attributes "$ini" --select-all --count 60000 --seed "$round" --quiet --output "$u/u.txt" 2>/dev/null &
    sleep "0.$((RANDOM % 9 + 1))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    # A kill between the journal and its removal leaves the journal (named
    # for the user, the folder being writable by everyone): the next touch
    # of the file finishes the save, and says so where the new content was
    # not yet in place (after the rename the journal goes without a word).
    if compgen -G "$u/.hengchuan-journal*" >/dev/null; then
      journals=$((journals + 1))
      # A whole journal (its last line "end") whose new content still stands
      # is carried out; one cut short while written names nothing.
      pending=0
      compgen -G "$u/.hengchuan-??????.tmp" >/dev/null && cat "$u"/.hengchuan-journal* | grep -qx end && pending=1
      as_user "$cli" check "$u/u.txt" >/dev/null 2>"$work/err"
      if [ $pending = 1 ]; then
        grep -q "现已补完" "$work/err" && finished=$((finished + 1)) ||
          { echo "  round $round: the new content was not put in place"; good=0; }
      fi
      ! compgen -G "$u/.hengchuan-journal*" >/dev/null || { echo "  round $round: the journal was not finished"; good=0; }
    fi
    n=$(grep -c $'\r$' "$u/u.txt")
    [ "$n" = 200 ] || [ "$n" = 60000 ] || { echo "  round $round: $n lines"; good=0; }
    for f in $(ls -A "$u"); do
      case "$f" in u.txt) ;; .hengchuan-??????.tmp) rm "$u/$f" ;; *) echo "  left: $f"; good=0 ;; esac
    done
    cp "$work/before.txt" "$u/u.txt"
  done
  echo "note: exFAT, SIGKILL: $journals of 12 rounds left a journal, $finished of them with new content the next check put in place"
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
shared)
  t=$work/t
  mkdir "$t"
  mount -t tmpfs -o size=64m,mode=0755 tmpfs "$t" || skip "cannot mount a tmpfs here"
  mounts+=("$t")
  s=$t/shared
  mkdir -m 1777 "$s"
  mkdir -m 700 "$t/home" && chown "$user" "$t/home"  # the user's private folder
  printf 'private\r\n' >"$t/home/secret.txt" && chown "$user" "$t/home/secret.txt" && chmod 600 "$t/home/secret.txt"
  printf 'root only\r\n' >"$t/rootonly.txt" && chmod 600 "$t/rootonly.txt"
  fixture 2000 "$work/input.txt" && chmod 644 "$work/input.txt"
  # plant FILE CONTENT: a file of the other user's, put there by that user
  plant() { printf '%b' "$2" | as_other tee "$1" >/dev/null; }
  unchanged() { [ "$(cat "$t/home/secret.txt")" = "$(printf 'private\r')" ] && [ "$(cat "$t/rootonly.txt")" = "$(printf 'root only\r')" ]; }

  # A journal naming files elsewhere (the old attack): never followed, by a
  # save, a read or root; the planted files stay.
  plant "$s/.hengchuan-aaaaaa.tmp" 'planted\r\n'
  plant "$s/.hengchuan-journal" "hengchuan save journal 1\nR\t$s/.hengchuan-aaaaaa.tmp\t$t/home/secret.txt\nR\t$t/home/secret.txt\t$s/stolen.txt\nR\t$s/.hengchuan-aaaaaa.tmp\t$t/rootonly.txt\nend\n"
  generate 50 "$s/mine.txt"
  check "planted journal, a save into the folder: exit 0" [ $? = 0 ]
  as_user "$cli" stats "$s/mine.txt" >/dev/null 2>"$work/err"
  check "planted journal, a read: exit 0" [ $? = 0 ]
  "$cli" generate --attributes "$ini" --select-all --count 50 --quiet --output "$s/root.txt" 2>"$work/err"
  check "planted journal, root's save: exit 0" [ $? = 0 ]
  check "planted journal: the user's and root's files unchanged, nothing moved out" unchanged
  check "planted journal: nothing moved into the folder" [ ! -e "$s/stolen.txt" ]
  check "planted journal: neither followed nor removed" eval '[ -e "$s/.hengchuan-journal" ] && [ -e "$s/.hengchuan-aaaaaa.tmp" ]'

  # A 2-byte journal of the other's, and one at the user's own name: saves go
  # on (the journal in the user's cache), the one at the user's name said.
  rm -f "$s"/.hengchuan-* "$s"/*.txt
  plant "$s/.hengchuan-journal" 'xx'
  plant "$s/.hengchuan-journal-$user" 'hengchuan save journal 2\nC\t.hengchuan-bbbbbb.tmp\t组1.txt\nend\n'
  for k in 1 2 3; do printf 'old %s\r\n' $k | as_user tee "$s/组$k.txt" >/dev/null; done
  as_user "$cli" split "$work/input.txt" --groups 3 --output-dir "$s" 2>"$work/err"
  check "journals of the other's: a group save over older groups, exit 0" [ $? = 0 ]
  check "journals of the other's: the one at the user's name said" says "不能当作保存记录（它属于用户 uid $other）：没有照它做，也没有删除它。"
  check "journals of the other's: saved" [ "$(cat "$s"/组?.txt)" = "$(cat "$work/input.txt")" ]
  check "journals of the other's: kept" [ "$(cat "$s/.hengchuan-journal")" = xx ]

  # flock on the folder by the other user: the save does not wait.
  as_other flock "$s" sleep 3 &
  holder=$!
  sleep 0.3
  start=$(date +%s)
  timeout 10 setpriv --reuid="$user" --regid="$user" --clear-groups -- "$cli" generate --attributes "$ini" --select-all --count 50 --quiet --output "$s/mine.txt" 2>"$work/err"
  status=$? elapsed=$(($(date +%s) - start))
  check "the other's flock on the folder: saved at once" eval '[ $status = 0 ] && [ $elapsed -lt 5 ]'
  check "the other's flock on the folder: no wait said" lacks 等待
  wait "$holder" 2>/dev/null

  # The other's link to the user's private file, as 组1.txt: not followed.
  rm -f "$s"/组*.txt
  as_other ln -s "$t/home/secret.txt" "$s/组1.txt"
  as_user "$cli" split "$work/input.txt" --groups 2 --output-dir "$s" 2>"$work/err"
  check "the other's link in the sticky folder: exit 1" [ $? = 1 ]
  check "the other's link in the sticky folder: named, nothing changed" says "符号链接 \"$s/组1.txt\" 是用户 uid $other 放在人人可写的共享文件夹里的，不会跟着它写入。没有改动任何文件。"
  "$cli" split "$work/input.txt" --groups 2 --output-dir "$s" 2>"$work/err"
  check "the other's link in the sticky folder: root refused too" [ $? = 1 ]
  check "the other's link: the file it leads to unchanged" unchanged
  as_other rm "$s/组1.txt"
  as_user ln -s "$t/home/secret.txt" "$s/mylink.txt"
  generate 40 "$s/mylink.txt"
  check "the user's own link in the sticky folder: followed" lines "$t/home/secret.txt" 40
  printf 'private\r\n' >"$t/home/secret.txt"

  # Cache folders the other made: never used; with none left, an in-place
  # save is refused naming the folder and its owner.
  mkdir "$t/locked" && cp "$work/input.txt" "$t/locked/mine.txt" && chown "$user" "$t/locked/mine.txt"
  mkdir -m 777 "$t/tmp" && as_other mkdir -p -m 777 "$s/cache/hengchuan" "$t/tmp/hengchuan-$user"
  XDG_CACHE_HOME=$s/cache TMPDIR=$t/tmp HOME=/nonexistent generate 30 "$t/locked/mine.txt"
  check "the other's cache folders: exit 1" [ $? = 1 ]
  check "the other's cache folders: named with the owner" says "新内容无法暂存到用户的缓存 \"$s/cache/hengchuan\"（它属于用户 uid $other）。"
  check "the other's cache folders: the file whole" cmp -s "$work/input.txt" "$t/locked/mine.txt"
  check "the other's cache folders: nothing written into them" [ -z "$(ls -A "$s/cache/hengchuan")$(ls -A "$t/tmp/hengchuan-$user")" ]
  ;;


*)
  echo "usage: $0 tmpfs|exfat|ext2|shared HENGCHUAN_CLI ATTRIBUTE_FILE" >&2
  exit 2
  ;;
esac

checks_end "$mode"
