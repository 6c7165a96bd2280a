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
check broken  2   err "willowtide: invalid argument 'x' for '--seed' (a whole number from 0 to 18446744073709551615)" --seed x --script -
check none    0   out "willowtide $version"                             --version
check broken  0   out "usage: willowtide *"                              --help
# Counts and sizes out of their ranges once aborted (bad_alloc, length_error),
# never returned, wrapped round or reported nothing as if it were a result.
check none    2   err "willowtide: invalid argument '0' for '--simulate' (a whole number from 1 to 1000000000000)" --simulate 0
check none    2   err "willowtide: invalid argument '18446744073709551615' for '--simulate' (a whole number from 1 to 1000000000000)" --simulate 18446744073709551615
check none    2   err "willowtide: invalid argument '100000000000' for '--gap' (a whole number from 0 to 3600000, default 3000)" --simulate 1 --gap 100000000000
check none    2   err "willowtide: invalid argument '4294967296' for '--jobs' (a whole number from 1 to 256, default one a core)" --simulate 1 --jobs 4294967296
check none    2   err "willowtide: invalid argument '0' for '--cap' (a whole number from 1 to 100000, default 2000)" --simulate 1 --cap 0
check none    0   out "Careers: 1 (seed 3, 0 ms between presses, at most 1 match days)" --simulate 1 --seed 3 --cap 1 --gap 0

# check_file OPTION FILE WHY: the file is refused in one line that names it
# and says why, with status 2, before anything is played (nothing on stdout).
check_file() {
    local option=$1 file=$2 why=$3 what=${1#--}
    local args=(--simulate 2 "$option" "$file")
    [ "$option" = --script ] && args=(--script "$file")
    checks=$((checks + 1))
    XDG_DATA_HOME=$work/data timeout 60 "$program" "${args[@]}" >"$work/out" 2>"$work/err"
    local status=$? want="willowtide: cannot use the $what $file: $why"
    if [ "$status" != 2 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$want" ]; then
        echo "FAIL: willowtide ${args[*]}: exit $status, stderr '$(head -c 300 "$work/err")'," \
             "stdout $(wc -c <"$work/out") bytes; expected '$want'"
        failures=$((failures + 1))
    fi
}
mkdir "$work/folder"
: >"$work/empty"
printf '\177ELF\2\1\1\0\0\0' >"$work/binary"
printf '"A.Newman",23\r\n' >"$work/short.SCR"
for option in --script --strategy --scenario; do
    check_file $option /dev/zero "it holds a NUL byte, which no text file does"
    check_file $option "$work/folder" "it is a folder"
    check_file $option "$work/empty" "it is empty"
    check_file $option "$work/binary" "it holds a NUL byte, which no text file does"
    check_file $option "$work/missing" "No such file or directory"
done
check_file --scenario "$work/short.SCR" "it is not a whole scenario, it ends before its last item"

# --replay: a kept career's journal played again ends where the kept career
# stands; a kept career that says otherwise is told (status 1), and a journal
# that cannot be read is refused (status 2).
replay() {
    local want_status=$1 want_last=$2 target=$3
    checks=$((checks + 1))
    timeout 120 "$program" --replay "$target" >"$work/out" 2>"$work/err"
    local status=$? last
    last=$(tail -n 1 "$work/out")
    if [ "$status" != "$want_status" ] || [[ $last != $want_last ]]; then
        echo "FAIL: willowtide --replay $target: exit $status, last line '$last'," \
             "stderr '$(head -c 300 "$work/err")'; expected $want_status and '$want_last'"
        failures=$((failures + 1))
    fi
}
printf 'seed 7\nclick UserControl1.Command4\nclick Command3\nwait 3000\n' \
    >"$work/career.txt"
XDG_DATA_HOME=$work/kept timeout 60 "$program" --script "$work/career.txt" >/dev/null 2>&1
kept=$work/kept/willowtide
replay 0 '{"event":"print","name":"agrees","value":true}' "$kept/career.journal"
replay 0 '{"event":"print","name":"agrees","value":true}' "$kept/career.json"

# A script that fails with a box open (the second day asks a question and no
# answer is queued) ends in the middle of the day: the half day was once kept
# as the whole career, its question never asked again and its History line lost.
printf 'click Command3\n' >>"$work/career.txt"
rm -rf "$work/kept"
XDG_DATA_HOME=$work/kept timeout 60 "$program" --script "$work/career.txt" >/dev/null 2>&1
printf 'yes\nclick UserControl1.Continue\nexpect matches 2\nexpect History 2: R.Halvern scored 29 (36)\n' >"$work/again.txt"
checks=$((checks + 1))
if ! XDG_DATA_HOME=$work/kept timeout 60 "$program" --script "$work/again.txt" >"$work/out" 2>&1 ||
    ! grep -q '"question"' "$work/out"; then
    echo "FAIL: a day cut short by a script error is not played on: $(head -c 300 "$work/out")"
    failures=$((failures + 1))
fi
sed -i 's/"matches": "2"/"matches": "3"/' "$kept/career.json"
replay 2 "*" "$kept/career.json"  # changed outside the game
replay 2 '' "$work/missing.journal"
replay 2 '' "$work/empty"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
