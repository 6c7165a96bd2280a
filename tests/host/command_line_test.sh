#!/usr/bin/env bash
# The program's command line from outside: exit status and streams, with no
# display at all and with one that cannot be reached. A command line that is
# not understood must stop the program before it looks for a display.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0 failures=0

# check DISPLAY STATUS STREAM FIRST-LINE ARGUMENTS...: DISPLAY is "none" or
# "broken", FIRST-LINE a pattern for the first line the program writes.
check() {
    local display=$1 want_status=$2 stream=$3 want_first=$4
    shift 4
    checks=$((checks + 1))
    local env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY)
    [ "$display" = none ] || env+=(DISPLAY=:4242 QT_QPA_PLATFORM=xcb)
    "${env[@]}" "$program" "$@" >"$work/out" 2>"$work/err"
    local status=$? other=out
    [ "$stream" = out ] && other=err
    local first second
    first=$(sed -n 1p "$work/$stream")
    second=$(sed -n 2p "$work/$stream")
    local fault=""
    [ "$status" = "$want_status" ] || fault="exit status $status, expected $want_status"
    [[ $first == $want_first ]] || fault="$fault; first line of std$stream: '$first'"
    [ -s "$work/$other" ] && fault="$fault; std$other not empty: $(head -c 200 "$work/$other")"
    if [ "$want_status" = 2 ] && [[ "$second" != "usage: willowtide "* ]]; then
        fault="$fault; no usage after the error: '$second'"
    fi
    if [ -n "$fault" ]; then
        echo "FAIL: willowtide $* (display: $display): ${fault#; }"
        failures=$((failures + 1))
    fi
}

# display  status stream first line                                    arguments
check none    2   err "willowtide: unrecognized option '--bogus'"       --bogus
check broken  2   err "willowtide: unrecognized option '--bogus'"       --bogus
check broken  2   err "willowtide: option '--seed' requires an argument" --seed
check broken  2   err "willowtide: invalid argument 'x' for '--seed'"   --seed x --script -
check none    0   out "willowtide $version"                             --version
check broken  0   out "usage: willowtide *"                              --help

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
