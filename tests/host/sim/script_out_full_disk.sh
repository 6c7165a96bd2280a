#!/usr/bin/env bash
# --script-out on a full disk: the old script stays whole and the reason is
# said. (Once the old file was cut to nothing first and left at 4096 bytes,
# mid-line.) Needs a small tmpfs of its own: as root, or in a user namespace
# where mounting is allowed; elsewhere the test is skipped (status 77).
# Usage: script_out_full_disk.sh PROGRAM
set -uo pipefail
program=$1
if [ "$(id -u)" != 0 ]; then
    if [ -z "${WT_IN_NAMESPACE:-}" ] && unshare --user --map-root-user --mount true 2>/dev/null; then
        WT_IN_NAMESPACE=1 exec unshare --user --map-root-user --mount "$0" "$@"
    fi
    echo "skipped: no way to mount a tmpfs here"
    exit 77
fi
work=$(mktemp -d)
disk=$work/disk
mkdir "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
    rm -rf "$work"
    echo "skipped: mounting a tmpfs is not allowed here"
    exit 77
fi
trap 'umount "$disk"; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

script=$disk/career.txt
printf '# the old script\nseed 1\nclick UserControl1.Command4\n' >"$script"
old=$(cat "$script")
# Everything else the disk holds: it is full.
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
"$program" --simulate 3 --seed 4 --career 1 --cap 400 --script-out "$script" >"$work/out" 2>"$work/err"
status=$?
err=$(cat "$work/err")
[ "$status" = 2 ] || fail "exit status $status on a full disk, expected 2"
[ "$err" = "willowtide: cannot write the script $script: No space left on device" ] ||
    fail "stderr on a full disk: '$err'"
[ "$(cat "$script")" = "$old" ] || fail "the old script changed: $(head -c 200 "$script")"
leftovers=$(ls "$disk" | grep -v -x -e career.txt -e filler)
[ -z "$leftovers" ] || fail "left beside it: $leftovers"

# With room again, the script replaces the old one whole.
rm "$disk/filler"
"$program" --simulate 3 --seed 4 --career 1 --cap 400 --script-out "$script" >/dev/null 2>&1 ||
    fail "exit status $? with room on the disk"
head -1 "$script" | grep -q "^# Career 1 of willowtide --simulate 3 --seed 4: it ended by " ||
    fail "not the new script: $(head -c 200 "$script")"

[ "$failures" -eq 0 ] && echo "passed"
[ "$failures" -eq 0 ]
