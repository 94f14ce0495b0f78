#!/usr/bin/env bash
# The office load: N simulated workstations (default 16) work for a number of seconds
# (default 60) at once on the plant benchmark's database, then the result is checked.
#
# Each workstation is a process of build/bench/load_workstation with its own connection and
# its own real windows, logged in with full access; it saves and deletes positions, enters and
# deletes hours, pays brigade workers, adds auxiliary workers to its positions, opens the
# timesheets, rebuilds the month and computes the average rate, on the two most recent months
# of the journal and a pool of workers every workstation shares. build/bench/load_report
# then prints the actions per second and per kind of action the count, median and
# 99th-percentile time, and checks the database: the hours grid as a fresh rebuild would
# derive it, every saved row in the journal once, no scratch rows left, no message but the
# deliberate ones. A failed check is shown as "NO" and ends the run with exit code 1.
#
# The load works on a throwaway copy of the database "plant" (plant_load), dropped at the
# end whatever happens, so the plant is left as it was found. The plant is made the first
# time as scripts/bench.sh makes it (about a minute).
#
#   scripts/load.sh [workstations] [seconds]
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
N="${1:-16}"
SECONDS_OF_WORK="${2:-60}"
PGDIR="$REPO/.pgdata"
BUILD="${BUILD_DIR:-build}"
case "$BUILD" in /*) ;; *) BUILD="$REPO/$BUILD" ;; esac
LOAD_DB=plant_load

"$REPO/scripts/deps.sh"
# The build's own lines are shown only when it fails.
build_log="$(mktemp)"
if ! "$REPO/scripts/build.sh" >"$build_log" 2>&1; then
    cat "$build_log" >&2
    rm -f "$build_log"
    exit 1
fi
rm -f "$build_log"
"$REPO/scripts/pgcluster.sh" start >/dev/null
"$REPO/scripts/pgcluster.sh" load plant "$REPO/bench/plant.sql"

bindir() {
    local d
    d="$(pg_config --bindir 2>/dev/null || true)"
    if [ -n "$d" ] && [ -x "$d/psql" ]; then echo "$d"; return; fi
    printf '%s\n' /usr/lib/postgresql/*/bin | sort -V | tail -n 1
}
PSQL="$(bindir)/psql"
psql_su() {
    PGOPTIONS="-c client_min_messages=warning" "$PSQL" -X -q -w -v ON_ERROR_STOP=1 -h "$PGDIR" -p 5432 -U postgres "$@"
}

work="$(mktemp -d)"
# The workstations' runtime folder (Qt asks for one), private to this run.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
pids=()
cleanup() {
    # Workstations still running (the run was interrupted) are stopped first.
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    psql_su -d postgres -c "drop database if exists $LOAD_DB with (force)" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

started=$(date +%s%N)
psql_su -d postgres -c "drop database if exists $LOAD_DB with (force)"
# The copy is made from the plant as it is; the server refuses while another session is
# connected to the plant.
if ! psql_su -d postgres -c "create database $LOAD_DB template plant"; then
    echo "The copy of plant could not be made: is another session connected to plant?" >&2
    exit 1
fi
read -r journal_before hours_before < <(psql_su -d "$LOAD_DB" -tA -F ' ' -c \
    "select (select coalesce(max(id), 0) from accounts_dep.smena), (select coalesce(max(id), 0) from accounts_dep.fatigue)")

echo "running $N workstations for $SECONDS_OF_WORK s on $LOAD_DB, a copy of plant"
# A workstation that has not ended well after its time is stopped: it would wait forever.
limit=$((SECONDS_OF_WORK + 120))
for i in $(seq 1 "$N"); do
    QT_QPA_PLATFORM=offscreen timeout -k 10 "$limit" "$BUILD/bench/load_workstation" "$LOAD_DB" "$PGDIR" "$i" \
        "$SECONDS_OF_WORK" >"$work/ws$i.out" 2>"$work/ws$i.err" &
    pids+=($!)
done
for i in $(seq 1 "$N"); do
    rc=0
    wait "${pids[$((i - 1))]}" || rc=$?
    echo "$rc" >"$work/ws$i.rc"
done
pids=()
echo

status=0
"$BUILD/bench/load_report" "$LOAD_DB" "$PGDIR" "$work" "$N" "$journal_before" "$hours_before" || status=$?
finished=$(date +%s%N)
ms=$(( (finished - started) / 1000000 ))
printf '\nthe whole run (copy, load, checks): %d.%d s\n' $((ms / 1000)) $((ms % 1000 / 100))
exit "$status"
