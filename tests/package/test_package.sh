#!/usr/bin/env bash
# The Debian package: packs the build folder with CPack, unpacks the .deb into a temporary root
# and checks its files and desktop entry; then starts the unpacked program as installed (no
# VAREKO_HOME, HOME and XDG_DATA_HOME in the temporary folder), so that it seeds its own folder
# from <root>/usr/share/vareko: without settings it ends with the connection message, and with
# settings for a database of its own on the test server it connects and creates the schema.
# Skips (77) that last part when no test server is given.
#   test_package.sh BUILD_DIR SOURCE_DIR VERSION CPACK
set -euo pipefail
build=$1 source=$2 version=$3 cpack=$4
. "$source/scripts/lib.sh"

tmp=$(mktemp -d /tmp/vareko-package.XXXXXX)
program_pid= database=
cleanup() {
  set +e
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$database" ] && psql_admin -c "DROP DATABASE IF EXISTS $database WITH (FORCE)" >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
psql_admin() { "$(pg_bindir)/psql" -X -q -v ON_ERROR_STOP=1 -d postgres "$@"; }
for tool in dpkg-deb desktop-file-validate file; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs it)"
done

# The package.
SECONDS=0
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$tmp/out/vareko_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/out")"
echo "packed $(basename "$deb") ($(($(stat -c %s "$deb") / 1024)) KiB) in $SECONDS s"

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$tmp/files"
for file in /usr/bin/vareko /usr/share/applications/vareko.desktop \
  /usr/share/icons/hicolor/scalable/apps/vareko.svg /usr/share/man/man1/vareko.1.gz \
  /usr/share/doc/vareko/copyright /usr/share/doc/vareko/changelog.gz; do
  grep -qx "$file" "$tmp/files" || fail "$file is not in the package"
done
# Every delivered file, and nothing of the tests, benchmarks or the build.
(cd "$source/dist" && find . -type f ! -name .keep | sed 's|^\.|/usr/share/vareko|') | sort >"$tmp/delivered"
missing=$(grep -vxFf "$tmp/files" "$tmp/delivered" || true)
[ -z "$missing" ] || fail "delivered files missing from the package: $missing"
strays=$(grep -E '/(test_|bench_)|/tests?/|\.keep$|\.a$|CMake|autogen' "$tmp/files" || true)
[ -z "$strays" ] || fail "the package holds files of the build: $strays"
dpkg-deb -f "$deb" Depends | grep -q 'libpq5' || fail "no library dependencies: $(dpkg-deb -f "$deb" Depends)"
# The legislation window's browser engine, which brings its helper process and resources.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6webenginewidgets6' ||
  fail "the browser engine is not a dependency: $(dpkg-deb -f "$deb" Depends)"

root=$tmp/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/vareko.desktop" || fail "the desktop entry is not valid"
grep -qx 'Categories=Office;' "$root/usr/share/applications/vareko.desktop" || fail "not in the Office category"
file "$root/usr/bin/vareko" | grep -q ', stripped' || fail "the executable is not stripped"

# The installed program: its own folder under the XDG data home. Messages go to stderr.
installed=(env -u VAREKO_HOME -u PGHOST -u PGPORT -u PGUSER -u PGDATABASE HOME="$tmp/home"
  XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/home/.config" QT_QPA_PLATFORM=offscreen
  VAREKO_MESSAGES=stderr)
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
warnings() { grep 'Figyelmeztetés a felhasználónak' "$1" || true; }

# A folder that cannot be made ends the program with a message, not a crash.
touch "$tmp/blocked"
status=0
timeout 60 "${installed[@]}" XDG_DATA_HOME="$tmp/blocked/share" "$root/usr/bin/vareko" 2>"$tmp/blocked.err" ||
  status=$?
[ $status = 1 ] && warnings "$tmp/blocked.err" | grep -q 'Mivel nem sikerült a program mappáját előkészíteni' ||
  { cat "$tmp/blocked.err" >&2; fail "an unmakeable program folder: exit code $status, no message"; }

# The first start seeds the folder, and without settings ends at the connection.
data=$tmp/home/.local/share
folder=$data/vareko
status=0
timeout 60 "${installed[@]}" XDG_DATA_HOME="$data" "$root/usr/bin/vareko" 2>"$tmp/first.err" || status=$?
[ $status = 1 ] && [ "$(warnings "$tmp/first.err")" = \
  'Figyelmeztetés a felhasználónak: Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!' ] ||
  { cat "$tmp/first.err" >&2; fail "the first start without settings: exit code $status"; }
(cd "$root/usr/share/vareko" && find . -type f) | while read -r file; do
  cmp -s "$root/usr/share/vareko/$file" "$folder/$file" || fail "$file was not seeded into $folder"
done
[ -d "$folder/Stempli" ] || fail "the empty folders were not seeded"
echo "seeded $(find "$folder" -type f | wc -l) files into the user's program folder"

if [ -z "${PGPORT:-}" ]; then
  echo "no test database server: run scripts/test (PGHOST/PGPORT/PGUSER)"
  exit 77
fi
database=t_package_$$
psql_admin -c "CREATE DATABASE $database TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"
printf '[Network]\r\nHost=%s\r\nPort=%s\r\nDataBase=%s\r\nUser=%s\r\n' "${PGHOST:-127.0.0.1}" "$PGPORT" \
  "$database" "${PGUSER:-vareko}" >"$folder/vareko.ini"
"${installed[@]}" XDG_DATA_HOME="$data" "$root/usr/bin/vareko" 2>"$tmp/second.err" &
program_pid=$!
started=$SECONDS
version_text=$(echo "$version" | cut -d. -f3-4)
for _ in $(seq 1 240); do
  recorded=$(psql_admin -d "$database" -Atc 'select verzio from tulajdonos' 2>/dev/null || true)
  [ "$recorded" = "$version_text" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$tmp/second.err" >&2; fail "the program ended at start-up"; }
  sleep 0.5
done
[ "$recorded" = "$version_text" ] || { cat "$tmp/second.err" >&2; fail "no schema of version $version_text"; }
echo "schema created $((SECONDS - started)) s after the start"
tables=$(psql_admin -d "$database" -Atc "select count(*) from pg_tables where schemaname = 'public'")
kill -0 "$program_pid" 2>/dev/null || { cat "$tmp/second.err" >&2; fail "the program ended after the schema"; }
[ -z "$(warnings "$tmp/second.err")" ] || { cat "$tmp/second.err" >&2; fail "the installed program gave messages"; }
echo "the installed program connected and created $tables tables (version $recorded); $SECONDS s in all"
