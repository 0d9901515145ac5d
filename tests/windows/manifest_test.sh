#!/bin/sh
# Each program carries the application manifest Windows reads when it starts
# it (resource 1 of type 24, RT_MANIFEST), well-formed and saying: no
# administrator rights asked for, Windows 10 and 11, long paths, per-monitor
# DPI awareness v2 (what Qt 6 sets itself).
# Usage: manifest_test.sh WINDRES PROGRAM.exe...
set -eu
windres=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for exe in "$@"; do
  name=$(basename "$exe")
  "$windres" -i "$exe" -O rc >"$work/rc" || { echo "$name: no resources"; status=1; continue; }
  # The rc form quotes each line of the manifest: "text\n", with "" for ".
  count=$(grep -c '^[0-9A-Za-z_]* 24 ' "$work/rc" || true)
  [ "$count" = 1 ] || { echo "$name: $count manifests, expected 1"; status=1; continue; }
  grep -q '^1 24 ' "$work/rc" || { echo "$name: the manifest is not resource 1"; status=1; continue; }
  sed -n '/^1 24 /,/^END/p' "$work/rc" | sed -n 's/^ *"\(.*\)"$/\1/p' |
    sed 's/""/"/g; s/\\n$//' >"$work/manifest.xml"
  if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout "$work/manifest.xml" || { echo "$name: the manifest is not well-formed XML"; status=1; }
  fi
  for want in \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>'; do
    grep -qF "$want" "$work/manifest.xml" || { echo "$name: the manifest lacks $want"; status=1; }
  done
  [ $status = 0 ] && echo "$name: the manifest says asInvoker, Windows 10 and 11, longPathAware, PerMonitorV2"
done
exit $status
