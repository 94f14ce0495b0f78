#!/usr/bin/env bash
# Builds the Debian package of the workstation program: installs what is missing (the
# build's packages and the packaging tools), builds a Release of the program alone into
# build-package/ (or the folder named by PACKAGE_BUILD_DIR; no tests), makes the package
# with CPack and leaves it in the project folder as tabel_<version>_<arch>.deb. The last
# line printed is the package's path.
set -euo pipefail
REPO="$(cd "$(dirname "$0")/.." && pwd)"
cd "$REPO"
BUILD="${PACKAGE_BUILD_DIR:-build-package}"

# dpkg-shlibdeps (dpkg-dev) and file find the libraries' packages; lintian and
# desktop-file-validate check the result (scripts/check_package.sh).
"$REPO/scripts/deps.sh" dpkg-dev file lintian desktop-file-utils

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# Debian's hardening flags, all of them (the build's own optimisation stays; no debug
# information, the binary is stripped anyway).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags="$(sed -E 's/(^| )-g( |$)/ /g; s/(^| )-O[0-9s]( |$)/ /g' <<<"$cxxflags")"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Only the program is built: installing (and so CPack) then needs nothing else.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${launcher[@]}" >/dev/null
cmake --build "$BUILD" --target tabel -j2

rm -f "$BUILD"/tabel_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
debs=("$BUILD"/tabel_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "CPack made no single package in $BUILD" >&2; exit 1; }
name="$(basename "${debs[0]}")"
rm -f "$REPO"/tabel_*.deb
mv "${debs[0]}" "$REPO/$name"
echo "$REPO/$name"
