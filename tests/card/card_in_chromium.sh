#!/usr/bin/env bash
# The career card as a browser shows it: the scripted player plays three
# days and exports the card, headless Chromium renders it (its DOM and a
# picture), and the page must hold the figures, the chart, the batting
# record with its graph, and the history.
# usage: card_in_chromium.sh WILLOWTIDE WORKDIR
set -euo pipefail
wt=$1 work=$2
rm -rf "$work" && mkdir -p "$work/data"
cat >"$work/play.txt" <<SCRIPT
click UserControl1.Command4
set namess <b>Sam "The Bat" O'Neil</b>
set money 30000
set skill 1700
click Command3
wait 1300
click Command3
wait 1300
click Command3
wait 1300
file $work/card.html
click Form1.ExportCard
set namess $(printf 'W%.0s' $(seq 140))
file $work/long.html
click Form1.ExportCard
SCRIPT
XDG_DATA_HOME="$work/data" "$wt" --seed 4242 --script "$work/play.txt" >"$work/play.out"

chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || { echo "chromium is not installed (scripts/install-deps)"; exit 1; }
flags=(--headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking
       --hide-scrollbars --user-data-dir="$work/profile")
"$chromium" "${flags[@]}" --dump-dom "file://$work/card.html" >"$work/dom.html" 2>/dev/null
"$chromium" "${flags[@]}" --window-size=820,1500 --screenshot="$work/card.png" \
    "file://$work/card.html" >/dev/null 2>&1

fail() { echo "card_in_chromium: $*"; exit 1; }
for want in '<td id="matches">3</td>' '<svg' 'id="graph3"' 'id="average"' \
            '<li>1: &lt;b&gt;Sam' '&lt;b&gt;Sam "The Bat" O\x27Neil&lt;/b&gt;</h1>' \
            '<table id="batting">' 'Batting average (runs per dismissal)' '<h3>Runs by match</h3>'; do
    grep -qF "$(printf "$want")" "$work/dom.html" || fail "the rendered page lacks $want"
done
! grep -q '<b>Sam' "$work/dom.html" || fail "the name was taken as markup"
[ "$(stat -c %s "$work/card.png")" -gt 20000 ] || fail "no picture of the page"

# A 140-letter name without a space breaks within the page: the strip right
# of the text column holds nothing but the page's yellow. (It ran off the
# page once.)
"$chromium" "${flags[@]}" --window-size=820,900 --screenshot="$work/long.png" \
    "file://$work/long.html" >/dev/null 2>&1
colours=$(convert "$work/long.png" -crop 20x900+800+0 +repage -format %k info:)
[ "$colours" = 1 ] || fail "the long name runs off the page ($colours colours right of the text)"
echo "card_in_chromium: rendered; pictures in $work/card.png and $work/long.png"
