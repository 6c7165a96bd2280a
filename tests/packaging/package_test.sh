#!/usr/bin/env bash
# The Debian package made from this build tree, as a user would get it:
# lintian accepts it, software centres and desktops accept its entries, and
# the program unpacked from it runs and plays a scripted case.
# Usage: package_test.sh BUILD-DIR SCRATCH-DIR VERSION SCRIPTED-CASE RUN-SCRIPT
set -euo pipefail
build=$1 scratch=$2 version=$3 case=$4 run_script=$5

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    exit 1
fi
deb=$(echo "$scratch"/out/willowtide_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package in $scratch/out"; exit 1; }

# Errors and warnings both fail; lintian's notes on running as root are not ours.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2)

root=$scratch/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/willowtide.desktop"
appstreamcli validate-tree --no-net "$root"

program=$root/usr/games/willowtide
got=$("$program" --version)
[ "$got" = "willowtide $version" ] || { echo "--version says '$got'"; exit 1; }
cmake -DWT="$program" -DSCRIPT="$case" -DWORK="$scratch/play" -P "$run_script"
echo "package $(basename "$deb"): 1 passed, 0 failed"
