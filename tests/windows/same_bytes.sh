#!/bin/sh
# hengchuan-cli.exe under Wine writes exactly the bytes the native build
# writes: a seeded uniform run to a file and to standard output, the same run
# split into group files, a GB18030 file with CRLF line ends imported and
# saved again as groups, and the same in Big5 (a run, a file as Notepad on
# Traditional Windows writes it). The names are Chinese and relative, so they
# reach the Windows build through its wide command line. Both run as for a
# Simplified Chinese user (the native one's language zh_CN, Wine's code page
# 936).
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
printf '平一測試特碼生肖+平二波色+3\r\n€╔碁+1\r\n' | iconv -f UTF-8 -t CP950 >"$work/繁體.txt"

native_cli() { env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8 "$native" "$@"; }
windows_cli() { sh "$wine_helper" "$wine_folder" "$exe" "$@"; }

run() {  # run FOLDER CLI: the four commands, in FOLDER
  mkdir "$work/$1"
  cp "$sample" "$work/$1/属性.ini"
  cp "$work/导入.txt" "$work/繁體.txt" "$work/$1/"
  (
    cd "$work/$1"
    cli=$2
    generate() {
      $cli generate --attributes 属性.ini --select-size 12-12 --count 3000 --seed 20240607 --random uniform --quiet "$@"
    }
    generate --output 公式.txt
    generate >标准输出.txt
    mkdir 分组 导入组 繁體組
    generate --groups 7 --output-dir 分组
    $cli split 导入.txt --groups 2 --output-dir 导入组
    $cli generate --attributes 属性.ini --select 生肖,地支 --positions 平一,平二,平三,平四,平五 --count 500 \
      --seed 7 --random uniform --quiet --encoding big5 --output 繁體公式.txt
    $cli split 繁體.txt --groups 2 --output-dir 繁體組 --input-encoding big5 --encoding big5 --quiet
  )
}
run linux native_cli
run windows windows_cli

for f in 公式.txt 标准输出.txt 分组/组7.txt 导入组/组2.txt 繁體公式.txt 繁體組/组2.txt; do
  [ -s "$work/windows/$f" ] || { echo "the Windows build wrote no $f"; exit 1; }
done
diff -r "$work/linux" "$work/windows"
cat "$work/windows/导入组/组1.txt" "$work/windows/导入组/组2.txt" | cmp - "$work/导入.txt"
cat "$work/windows/繁體組/组1.txt" "$work/windows/繁體組/组2.txt" | cmp - "$work/繁體.txt"
iconv -f CP950 -t UTF-8 "$work/windows/繁體公式.txt" >/dev/null
echo "same bytes: $(find "$work/windows" -type f | wc -l) files"
