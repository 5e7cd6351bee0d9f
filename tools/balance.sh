#!/usr/bin/env bash
# Races every race with a good and a careless driver over a range of seeds and prints the wins as
# a Markdown table. Usage: tools/balance.sh [REDLINE_BINARY] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/release/game/redline}
runs=${2:-100}
good=(--launch-rpm 5800 --shift-rpm 7000)
edge=(--launch-rpm 5000 --shift-rpm 6600)  # the low edges of both windows
careless=(--launch-rpm 0 --shift-rpm 7900)

wins() {
    local race=$1
    shift
    local won=0 seed
    for ((seed = 1; seed <= runs; seed++)); do
        if "$bin" sim --race "$race" --seed "$seed" --json "$@" 2>/dev/null | grep -q '"playerWon":true'; then
            won=$((won + 1))
        fi
    done
    echo "$won"
}

echo "| race | driver | seeds | wins |"
echo "|---|---|---|---|"
for race in 1 2 3 4 5 6; do
    echo "| $race | good (${good[*]}) | 1-$runs | $(wins "$race" "${good[@]}") / $runs |"
    echo "| $race | good at the window edges (${edge[*]}) | 1-$runs | $(wins "$race" "${edge[@]}") / $runs |"
    echo "| $race | careless (${careless[*]}) | 1-$runs | $(wins "$race" "${careless[@]}") / $runs |"
done
