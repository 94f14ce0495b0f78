#!/usr/bin/env bash
# Checks a package made by scripts/package.sh without installing it:
#   - its files: the program, menu entry, icons, the computer's settings (a conffile), the
#     manual page, copyright and changelog, the database setup script with its SQL, and
#     nothing of the demo;
#   - its declared dependencies: Qt's libraries, Qt's PostgreSQL driver, Qt's Russian
#     translations, the spreadsheet library, and no compiler, no -dev package, no server;
#   - lintian reports no error, desktop-file-validate accepts the menu entry;
#   - the packaged program, unpacked into a temporary folder, answers --version with the
#     build's stamp and --help, with no display;
#   - the packaged setup script creates a database in the local cluster (scripts/pgcluster.sh)
#     and, run again, changes nothing; it also brings the demo database up to date.
#
#   scripts/check_package.sh [PACKAGE [BUILD_DIR]]   (defaults: the tabel_*.deb of the project
#                                                    folder, build-package)
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
DEB="${1:-$(ls "$REPO"/tabel_*.deb 2>/dev/null | head -n 1)}"
BUILD="${2:-${PACKAGE_BUILD_DIR:-build-package}}"
case "$BUILD" in /*) ;; *) BUILD="$REPO/$BUILD" ;; esac
[ -f "$DEB" ] || { echo "no package to check (run scripts/package.sh)" >&2; exit 1; }

failures=0
ok() { printf '  ok   %s\n' "$1"; }
no() { printf '  NO   %s\n' "$1"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then ok "$what"; else no "$what"; fi; }

work="$(mktemp -d)"
started_cluster=0
cleanup() {
    if [ "$started_cluster" = 1 ]; then "$REPO/scripts/pgcluster.sh" stop >/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "Package $(basename "$DEB")"

echo "Files:"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for path in /usr/bin/tabel /usr/share/applications/tabel.desktop \
    /usr/share/icons/hicolor/scalable/apps/tabel.svg /usr/share/icons/hicolor/48x48/apps/tabel.png \
    /usr/share/icons/hicolor/256x256/apps/tabel.png /etc/xdg/tabel/tabel.conf \
    /usr/share/man/man1/tabel.1.gz /usr/share/doc/tabel/copyright /usr/share/doc/tabel/changelog.gz \
    /usr/share/tabel/setup-database.sh /usr/share/tabel/sql/schema.sql /usr/share/tabel/sql/reserved.sql \
    /usr/share/tabel/sql/upgrade.sql; do
    check "$path" grep -qx "$path" "$work/files"
done
check "nothing of the demo (demo data, demo passwords)" bash -c "! grep -qi demo '$work/files'"
check "no other program than tabel" bash -c "[ \"\$(grep -c '^/usr/bin/.' '$work/files')\" = 1 ]"
dpkg-deb --ctrl-tarfile "$DEB" | tar -xO ./conffiles >"$work/conffiles" 2>/dev/null || true
check "/etc/xdg/tabel/tabel.conf is a conffile" grep -qx /etc/xdg/tabel/tabel.conf "$work/conffiles"

echo "Dependencies:"
depends="$(dpkg-deb -f "$DEB" Depends)"
echo "  Depends: $depends"
tr ',' '\n' <<<"$depends" | sed -E 's/^ +//; s/[ (|].*//' >"$work/depends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6sql6-psql \
    qt6-translations-l10n libxlsxwriter4 libpq5; do
    check "$p" grep -qx "$p" "$work/depends"
done
check "no compiler, build tool, -dev package or server" \
    bash -c "! grep -Eq '^(g\\+\\+.*|gcc.*|clang.*|cmake|make|.*-dev|postgresql(-[0-9]+)?)\$' '$work/depends'"

echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$work/lintian" 2>&1 && lintian_rc=0 || lintian_rc=$?
sed 's/^/  /' "$work/lintian"
check "lintian reports no error" [ "$lintian_rc" = 0 ]

echo "The packaged program:"
dpkg-deb -x "$DEB" "$work/root"
check "desktop-file-validate accepts the menu entry" \
    desktop-file-validate "$work/root/usr/share/applications/tabel.desktop"
exe="$work/root/usr/bin/tabel"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/home"
    XDG_CONFIG_DIRS="$work/root/etc/xdg")
version="$("${no_display[@]}" "$exe" --version 2>&1)" || true
echo "$version" | sed 's/^/  | /'
stamp="$(sed -n 's/.*kBuildDate = \([0-9]*\);.*/\1/p; s/.*kBuildTime = \([0-9]*\);.*/\1/p' "$BUILD/build_stamp.cpp" |
    tr '\n' ' ')"
stamp="${stamp% }"
expected="tabel $(dpkg-deb -f "$DEB" Version)"$'\n'"сборка $stamp ("
check "--version prints the version and the build's stamp ($stamp)" \
    bash -c '[[ "$1" == "$2"* ]]' _ "$version" "$expected"
help="$("${no_display[@]}" "$exe" --help 2>&1)" || true
check "--help prints the usage and the packaged settings' server" \
    bash -c '[[ "$1" == "Использование: tabel"* && "$1" == *"на сервере «erp-server»."* ]]' _ "$help"

echo "The database setup script (local cluster):"
if ! "$REPO/scripts/pgcluster.sh" status >/dev/null 2>&1; then started_cluster=1; fi
"$REPO/scripts/pgcluster.sh" start >/dev/null
setup=(env PGHOST="$REPO/.pgdata" PGPORT=5432 PGUSER=postgres "$work/root/usr/share/tabel/setup-database.sh")
sql() { env PGOPTIONS="-c client_min_messages=warning" PGHOST="$REPO/.pgdata" PGUSER=postgres psql -X -q -tA -v ON_ERROR_STOP=1 "$@"; }
sql -d postgres -c "drop database if exists tabel_setup_check" >/dev/null
"${setup[@]}" tabel_setup_check >"$work/setup1" 2>&1 && rc1=0 || rc1=$?
sed 's/^/  | /' "$work/setup1"
check "a new database is created and set up" bash -c "[ $rc1 = 0 ] && grep -q '^Creating the database' '$work/setup1'"
made="$(sql -d tabel_setup_check -c "select (select count(*) from accounts_dep.vid_oper where id in (7777, 7778))
    || ' ' || (select count(*) from accounts_dep.job_logins())
    || ' ' || (select count(*) from pg_roles where rolname = 'tabel_start' and rolcanlogin)" 2>&1)" || true
check "its reserved rows, five job logins and the start-up login are there ($made)" [ "$made" = "2 5 1" ]
"${setup[@]}" tabel_setup_check >"$work/setup2" 2>&1 && rc2=0 || rc2=$?
check "run again it only brings the database up to date" \
    bash -c "[ $rc2 = 0 ] && ! grep -q -e '^Creating' -e '^Loading' '$work/setup2'"
"${setup[@]}" norda_erp >"$work/setup3" 2>&1 && rc3=0 || rc3=$?
check "it brings the demo database (with data) up to date" \
    bash -c "[ $rc3 = 0 ] && ! grep -q -e '^Creating' -e '^Loading' '$work/setup3'"
sql -d postgres -c "drop database if exists tabel_setup_check" >/dev/null

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "The package passed every check."
