#!/usr/bin/env bash
# Writes docs/balance.md and docs/balance.png from the balance lab.
# Usage: tools/write_balance_doc.sh REDLINE_BINARY DOCS_FOLDER
set -euo pipefail
bin=$1
docs=$2
full=engine=3,gearbox=3,launch=3
stage1=$("$bin" balance --plot "$docs/balance.png")
stage2=$("$bin" balance --stage 2)
stage2full=$("$bin" balance --stage 2 --upgrades "$full")
economy=$("$bin" balance --economy)
paidFor=$(printf '%s\n' "$economy" | sed -n 's/^- the upgrades a first pass pays for: `\(.*\)`$/\1/p')
if [ -z "$paidFor" ]; then
    printf '%s\n' "$economy" >&2
    echo "write_balance_doc.sh: a first pass pays for no upgrades that reach the reactor's target" >&2
    exit 1
fi
# The reactor's rows alone, without the green table after them.
reactor1=$("$bin" balance --profiles reactor --upgrades "$paidFor" | sed '/^$/q')
reactor2=$("$bin" balance --stage 2 --profiles reactor --upgrades "$paidFor" | sed '/^$/q')
{
    cat <<'HEAD'
# Balance

Written by `./run balance` (`redline balance --plot docs/balance.png`, then `--stage 2`, `--stage 2
--upgrades engine=3,gearbox=3,launch=3`, `--economy` and the reactor with the upgrades it names):
every driver profile against every race over seeds 1 to 100, through the real gameplay scene and
the real on-screen buttons, at 1/60 s frames. Times are the player's, in seconds from the launch;
the margin is the opponent's time minus the player's (above 0: the player was ahead); perfect
shifts are the share of the accepted upshifts over all the row's races that the time slips judge
PERFECT.

The drivers:
- `ideal`: the grid search's best line for the race (below): one launch RPM, one shift RPM.
- `good`: holds the throttle below the middle of the perfect-start window, shifts at the middle
  of the upper half of each gear's green window.
- `human`: aims like `good`, but every throttle release and every shift tap comes 0.1 to 0.35 s
  late, and one shift in ten is missed until the limiter; its draws come from a generator of its
  own seeded from the race's seed, so the opponent draws what the seed gives it.
- `sloppy`: never touches the throttle in the countdown and shifts on the limiter.
- `masher`: holds the throttle from the start and taps upshift every 0.1 s.
- `reactor`: watches the needle as a person does and acts a reaction late, 0.15 to 0.25 s each
  time from a generator of its own like `human`'s: in the countdown it presses the throttle once
  the needle is below the perfect-start window and lets go once it is past the window's middle;
  after the launch it taps upshift once the needle has climbed into each gear's green.

## Stage 1, the stock car

HEAD
    echo "$stage1"
    cat <<'TAIL'

The second table is how long each gear's green lasts for a perfectly launched car, in the game
seconds from the needle entering the green to the limiter (the time in which a tap is judged
PERFECT), measured by driving race 1 launched in the middle of the perfect-start window and
shifting only on the limiter; a person reacts in 0.15 to 0.25 s, so a green shorter than about
0.35 s cannot be hit on purpose.

The third table is the grid search on each race: the launch RPM from 0 to 8800 in steps of 200
against one shift RPM for every gear from 4000 to 8000 in steps of 100, seed 1; the last columns
say how much slower the fastest cell is once the launch leaves the perfect-start window, the shift
falls below the lowest green, lies in the red or waits for the limiter (a shift RPM of 8000 is
tapped only once the limiter has the engine). Every gear pulls at one acceleration until its
limiter, so a later shift is faster right up to the limiter: the green windows run to the limiter
and the dial's red zone starts there, lit only once the engine sits on the limiter.

![grid search](balance.png)

## Stage 2, the stock car

Stage 2's rivals are harder than stage 1's and get harder race by race; its last one starts and
shifts the same way every time and finishes between the stock car's best line and a `good`
driver's, so skill alone beats it and a good driver needs the workshop.

TAIL
    echo "$stage2"
    printf '\n## Stage 2, fully upgraded (`%s`)\n\n' "$full"
    echo "$stage2full"
    cat <<'TAIL'

## The career's money

What a first pass through the career earns and what it buys (`redline balance --economy`): the
`reactor` wins each race once in the stock car, a conservative figure since a player buys upgrades
on the way, and each upgrade set is priced by `assets/economy.json` as every level up to the one
bought.

TAIL
    echo "$economy"
    printf '\n## The reactor with the upgrades a first pass pays for (`%s`)\n\n' "$paidFor"
    printf '### Stage 1\n\n%s\n\n### Stage 2\n\n%s\n' "$reactor1" "$reactor2"
} >"$docs/balance.md"
