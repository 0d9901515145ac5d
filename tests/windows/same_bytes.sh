#!/bin/sh
# hengchuan-cli.exe under Wine writes exactly the bytes the native build
# writes: a seeded uniform run to a file and to standard output, the same run
# split into group files, and a GB18030 file with CRLF line ends imported
# and saved again as groups. The names are Chinese and relative, so they
# reach the Windows build through its wide command line.
# Usage: same_bytes.sh NATIVE_CLI WINDOWS_CLI SAMPLE_INI WINE_FOLDER
# (WINE_FOLDER: where wine.sh keeps its prefix).
set -eu
native=$1 exe=$2 sample=$3 wine_folder=$4
wine_helper="$(cd "$(dirname "$0")" && pwd)/wine.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A non-formula line, a four-byte GB18030 character, a Ctrl-Z (where a text
# mode read would stop), CRLF everywhere.
printf '平一生肖+平二地支+3\r\n备注：不是公式\r\n平三生肖+平四生肖+12\r\n𠀀+平五五行+1\r\n\032之后\r\n平六生肖+平一地支+0\r\n' |
  iconv -f UTF-8 -t GB18030 >"$work/导入.txt"

native_cli() { "$native" "$@"; }
windows_cli() { sh "$wine_helper" "$wine_folder" "$exe" "$@"; }

run() {  # run FOLDER CLI: the four commands, in FOLDER
  mkdir "$work/$1"
  cp "$sample" "$work/$1/属性.ini"
  cp "$work/导入.txt" "$work/$1/导入.txt"
  (
    cd "$work/$1"
    cli=$2
    generate() {
      $cli generate --attributes 属性.ini --select-size 12-12 --count 3000 --seed 20240607 --random uniform --quiet "$@"
    }
    generate --output 公式.txt
    generate >标准输出.txt
    mkdir 分组 导入组
    generate --groups 7 --output-dir 分组
    $cli split 导入.txt --groups 2 --output-dir 导入组
  )
}
run linux native_cli
run windows windows_cli

for f in 公式.txt 标准输出.txt 分组/组7.txt 导入组/组2.txt; do
  [ -s "$work/windows/$f" ] || { echo "the Windows build wrote no $f"; exit 1; }
done
diff -r "$work/linux" "$work/windows"
cat "$work/windows/导入组/组1.txt" "$work/windows/导入组/组2.txt" | cmp - "$work/导入.txt"
echo "same bytes: $(find "$work/windows" -type f | wc -l) files"
