#!/usr/bin/env bash
# The plant benchmark: builds, creates the database "plant" in the local cluster the first
# time (1,000 workers, 300 products in 20 groups, 40 operation types, 3 years of journal;
# about a minute, timed and printed), and prints for each step the min, median and max time
# of the program's statements beside those of the shortest SQL that gives the same result,
# and the ratio of the medians. Sizes: scripts/bench.sh [workers products groups optypes years]
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
W="${1:-1000}" P="${2:-300}" G="${3:-20}" O="${4:-40}" Y="${5:-3}"
NAME="plant"
[ "$W-$P-$G-$O-$Y" = "1000-300-20-40-3" ] || NAME="plant_${W}_${P}_${G}_${O}_${Y}"
"$REPO/scripts/deps.sh"
"$REPO/scripts/build.sh"

# The cluster is started first so that only the making of the database is timed.
"$REPO/scripts/pgcluster.sh" start
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
started=$(date +%s%N)
"$REPO/scripts/pgcluster.sh" load "$NAME" "$REPO/bench/plant.sql" \
    -v workers="$W" -v products="$P" -v groups="$G" -v optypes="$O" -v years="$Y" | tee "$log"
finished=$(date +%s%N)
echo
if grep -q "^Database $NAME is present" "$log"; then
    echo "database $NAME: present already, made by an earlier run (its generation is timed only when it is made)"
else
    ms=$(( (finished - started) / 1000000 ))
    printf 'database %s: generated in %d.%d s (%s workers, %s products, %s groups, %s operation types, %s years)\n' \
        "$NAME" $((ms / 1000)) $((ms % 1000 / 100)) "$W" "$P" "$G" "$O" "$Y"
fi
# A plant of the same size with one year of history: the timesheet by groups is timed on both,
# to show that a month costs the same whatever the years kept.
ONE_YEAR="plant_${W}_${P}_${G}_${O}_1"
if [ "$Y" != 1 ]; then
    "$REPO/scripts/pgcluster.sh" load "$ONE_YEAR" "$REPO/bench/plant.sql" \
        -v workers="$W" -v products="$P" -v groups="$G" -v optypes="$O" -v years=1
fi
"$REPO/build/bench/plant_bench" "$NAME" "$REPO/.pgdata" 5 "$ONE_YEAR"
