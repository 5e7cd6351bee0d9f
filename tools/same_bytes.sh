#!/usr/bin/env bash
# Writes what a build of the game produces from the shipped data into one folder, so that two
# builds can be compared byte for byte (diff -r): the sim's JSON and frame traces of every race and
# driver, a replay checked frame by frame, and a headless tour of the menu and race 1 (its journal,
# trace, save file, records and best replay).
#   tools/same_bytes.sh REDLINE_BINARY OUT_FOLDER
set -euo pipefail
redline=$(realpath "$1")
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

for race in 1 2 3 4 5 6; do
    for profile in good human sloppy masher reactor; do
        "$redline" sim --race "$race" --profile "$profile" --seed 7 --json \
            >"$out/sim-$race-$profile.json"
    done
    "$redline" sim --race "$race" --seed 3 --trace "$out/trace-$race.jsonl" \
        --record "$out/replay-$race.rlr" >"$out/sim-$race.txt"
    "$redline" replay "$out/replay-$race.rlr" --verify >"$out/verify-$race.txt" 2>&1
    # The file itself names its version; what must not move is every frame behind it.
    rm "$out/replay-$race.rlr"
done

data=$(mktemp -d)
"$redline" --headless --data-dir "$data" --seed 11 --input "$root/tools/screenshot_tour.txt" \
    --exit-after 26 --trace "$out/tour-trace.jsonl" --record "$data/tour.rlr" 2>&1 | sed "s|$data|DATA|g" >"$out/tour.txt"
cp "$data/userPreferences.dat" "$out/tour-save.dat"
cp "$data/records.json" "$out/tour-records.json"
for file in "$data"/tour.rlr "$data"/replays/*.rlr; do
    [ -e "$file" ] || continue
    "$redline" replay "$file" --verify 2>&1 | sed "s|$data|DATA|g" >"$out/tour-$(basename "$file").txt"
done
rm "$data/tour.rlr"
ls -R "$data" | sed "s|$data|DATA|g" >"$out/tour-files.txt"
rm -rf "$data"
echo "written to $out"
