#!/usr/bin/env bash
# The Debian package made from this build tree, as a user would get it:
# lintian accepts it, software centres and desktops accept its entries, and
# the program unpacked from it runs, plays a scripted case and sends a mail
# through its SMTP module.
# Usage: package_test.sh BUILD-DIR SCRATCH-DIR VERSION SCRIPTED-CASE RUN-SCRIPT SMTP-SINK
set -euo pipefail
build=$1 scratch=$2 version=$3 case=$4 run_script=$5 smtp_sink=$6

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    exit 1
fi
deb=$(echo "$scratch"/out/willowtide_"$version"_*.deb)
[ -f "$deb" ] || { echo "no package in $scratch/out"; exit 1; }

# Errors and warnings both fail; lintian's note on running as root is not ours.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2)

# Unpacked away from the build tree, so the program can only find what the
# package holds.
root=$(mktemp -d)
sink_pid=""
trap 'rm -rf "$root"; [ -z "$sink_pid" ] || kill "$sink_pid" 2>/dev/null' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/willowtide.desktop"
appstreamcli validate-tree --no-net "$root"

program=$root/usr/games/willowtide
got=$("$program" --version)
[ "$got" = "willowtide $version" ] || { echo "--version says '$got'"; exit 1; }
cmake -DWT="$program" -DSCRIPT="$case" -DWORK="$scratch/play" -P "$run_script"

# The mailing-list form, sent to a local SMTP server.
mkdir -p "$scratch/sink"
/usr/bin/python3 "$smtp_sink" "$scratch/sink" &
sink_pid=$!
for _ in $(seq 100); do [ -s "$scratch/sink/port" ] && break; sleep 0.1; done
printf '%s\n' "click UserControl1.Command4" "click Form1.Command10" \
    "set Form3.Text6 127.0.0.1:$(cat "$scratch/sink/port")" "set Form3.Text5 Ann Okafor" \
    "click Form3.Command1" >"$scratch/mail.txt"
# A data folder of its own: the play above keeps its career in its folder,
# and a BEGIN there would first ask whether to replace it.
mkdir -p "$scratch/mail/home" "$scratch/mail/data"
sent=$(env HOME="$scratch/mail/home" XDG_DATA_HOME="$scratch/mail/data" \
    "$program" --script "$scratch/mail.txt")
if [[ $sent != *"Mailing List Form Has Been Sent"* ]] || ! compgen -G "$scratch/sink/*.body" >/dev/null; then
    echo "the packaged program sent no mail:"
    echo "$sent"
    exit 1
fi
echo "package $(basename "$deb"): 1 passed, 0 failed"
