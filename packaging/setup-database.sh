#!/bin/bash
# Creates the production office's database on the PostgreSQL server, or brings an existing
# one up to date: the schema and the reserved rows when the database has no schema
# accounts_dep yet, then the upgrade (keys, functions, job roles and their logins, rights,
# the record of changes). Every step looks at what is there first, so running it again
# changes nothing. At the end it lists the job logins and which of them still need a password.
#
# Run it on the server as a superuser of PostgreSQL:
#
#     sudo -u postgres /usr/share/tabel/setup-database.sh [DATABASE]
#
# DATABASE is norda_erp unless given. psql connects as it always does: PGHOST, PGPORT and
# PGUSER name another server or superuser (a password is asked for when the server wants one).
set -euo pipefail

usage() {
    echo "usage: $0 [DATABASE]   (default norda_erp; run as a PostgreSQL superuser)" >&2
    exit 2
}
case "${1:-}" in -h | --help) usage ;; -*) usage ;; esac
[ $# -le 1 ] || usage
DB="${1:-norda_erp}"
SQL="$(cd "$(dirname "$0")" && pwd)/sql"

if ! command -v psql >/dev/null 2>&1; then
    echo "psql is not installed here (package postgresql-client)" >&2
    exit 1
fi
for f in schema.sql reserved.sql upgrade.sql; do
    [ -r "$SQL/$f" ] || { echo "missing $SQL/$f" >&2; exit 1; }
done

# Values reach SQL only as psql variables (:'db' a quoted literal, :"db" a quoted name).
run_psql() {
    PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -v db="$DB" "$@"
}
ask() {
    run_psql -tA "$@"
}

if [ "$(ask -d postgres <<<"select rolsuper from pg_roles where rolname = current_user")" != t ]; then
    echo "Run this as a superuser of PostgreSQL (e.g. sudo -u postgres $0 $DB):" >&2
    echo "it creates roles and owns the schemas." >&2
    exit 1
fi

if [ "$(ask -d postgres <<<"select count(*) from pg_database where datname = :'db'")" = 0 ]; then
    echo "Creating the database $DB"
    # Russian collation and letter case for names, lists and the case-blind unique names.
    run_psql -d postgres <<<"create database :\"db\" locale_provider icu icu_locale 'ru-RU' template template0"
fi

if [ "$(ask -d "$DB" <<<"select to_regnamespace('accounts_dep') is not null")" != t ]; then
    echo "Loading the schema and the reserved rows into $DB"
    # One transaction: a database that already holds some of these tables is left untouched.
    if ! run_psql -d "$DB" --single-transaction -f "$SQL/schema.sql" -f "$SQL/reserved.sql"; then
        echo "The schema could not be loaded into $DB; nothing of it was kept." >&2
        exit 1
    fi
fi

echo "Bringing $DB up to date"
run_psql -d "$DB" -f "$SQL/upgrade.sql"

echo
echo "Job logins of $DB:"
ask -d "$DB" -F ' ' <<'EOF' | while read -r login state; do printf '  %-20s %s\n' "$login" "$state"; done
select l, case when a.rolpassword is null then 'no password yet: cannot log in' else 'password set' end
  from accounts_dep.job_logins() l join pg_authid a on a.rolname = l
 order by 1
EOF
cat <<EOF

Give each login its password (psql asks for it twice; two logins must not share one):
    sudo -u postgres psql -d $DB -c '\\password tabel_foreman'
More logins of a job role, one per person if the record of changes should name people:
    sudo -u postgres psql -d $DB -c "create role ivanov login in role tabel_role_foreman" \\
        -c "alter role ivanov set jit = off" -c '\\password ivanov'
The workstations connect over the network as these logins and as tabel_start: pg_hba.conf
must let them in with a password, e.g.
    host  $DB  all  192.168.0.0/24  scram-sha-256
and postgresql.conf must listen on that network (listen_addresses).
EOF
