#!/usr/bin/env bash
# Builds the Debian package of BUILD_DIR with CPack into a fresh folder, checks what it holds
# (the program beside its Samples folder, the link in bin, the desktop file and the icon, the
# dependencies), unpacks it into a temporary root with `dpkg -x` (nothing is installed on the
# system) and drives the unpacked program on a real X server: a bare sample name typed into its
# file dialog loads only when the dialog opened in the Samples folder beside the real executable.
#
#   package.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/visorgpx-package.XXXXXX")
keep=0
finish() {
  if [ "$keep" = 1 ]; then echo "package and logs kept in $work"; else rm -rf "$work"; fi
}
trap finish EXIT
fail() { echo "FAIL: $*"; keep=1; exit 1; }

# The samples the package must carry: every file of the source Samples folder but its
# CMakeLists.txt.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[ -d "$source_dir/Samples" ] || fail "no Samples folder in the source folder '$source_dir' of $build"
samples=()
for f in "$source_dir"/Samples/*; do
  name=$(basename "$f")
  [ "$name" = CMakeLists.txt ] || samples+=("$name")
done
[ ${#samples[@]} -gt 0 ] || fail "the source Samples folder holds no sample"

# 1. The package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { cat "$work/cpack.log"; fail "cpack made no single .deb"; }
deb=${debs[0]}
echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = visorgpx ] || fail "package name '$(field Package)', expected visorgpx"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(field Version)" = "$version" ] || fail "package version '$(field Version)', expected the project's $version"
depends=$(field Depends)
echo "depends: $depends"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 fonts-dejavu-core; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep"
done
[ -n "$(field Maintainer)" ] || fail "the package names no maintainer"
[ -n "$(field Description)" ] || fail "the package has no description"

# 2. Its files: `dpkg-deb -c` lists mode, owner, size, date, time and the path (with "-> target"
# for a link).
dpkg-deb -c "$deb" >"$work/contents.txt"
entry() { awk -v p="./$1" '$6 == p' "$work/contents.txt"; }
expect_file() { # expect_file PATH MODE-PATTERN
  local line
  line=$(entry "$1")
  [ -n "$line" ] || fail "the package lacks /$1"
  [[ "${line%% *}" =~ $2 ]] || fail "/$1 has mode ${line%% *}"
}
expect_file usr/lib/visorgpx/visorgpx '^-rwxr-xr-x$'
for name in "${samples[@]}"; do
  expect_file "usr/lib/visorgpx/Samples/$name" '^-rw-r--r--$'
done
expect_file usr/share/applications/visorgpx.desktop '^-rw-r--r--$'
expect_file usr/share/icons/hicolor/scalable/apps/visorgpx.svg '^-rw-r--r--$'
link=$(entry usr/bin/visorgpx)
[ -n "$link" ] || fail "the package lacks /usr/bin/visorgpx"
[[ "$link" == l*" -> ../lib/visorgpx/visorgpx" ]] || fail "/usr/bin/visorgpx is not the link to ../lib/visorgpx/visorgpx: $link"
outside=$(awk '$6 !~ /^\.\/(usr\/((bin|lib|share)\/)?)?$/ && $6 !~ /^\.\/usr\/(bin|lib\/visorgpx|share\/applications|share\/icons)(\/|$)/' "$work/contents.txt")
[ -z "$outside" ] || fail "the package holds files it should not: $outside"

# 3. Unpacked into a root of its own.
root="$work/root"
dpkg -x "$deb" "$root"
program="$root/usr/bin/visorgpx"
real=$(readlink -f "$program")
[ "$real" = "$root/usr/lib/visorgpx/visorgpx" ] || fail "/usr/bin/visorgpx leads to $real"
for name in "${samples[@]}"; do
  cmp -s "$source_dir/Samples/$name" "$(dirname "$real")/Samples/$name" ||
    fail "Samples/$name beside the unpacked program differs from the source sample"
done
missing=$(ldd "$real" | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries of the program are not found: $missing"

desktop="$root/usr/share/applications/visorgpx.desktop"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(head -n 1 "$desktop")" = "[Desktop Entry]" ] || fail "the desktop file does not start with [Desktop Entry]"
[ "$(key Type)" = Application ] || fail "desktop file: Type is '$(key Type)'"
[ "$(key Name)" = "Visualizar ficheros GPX" ] || fail "desktop file: Name is '$(key Name)'"
exec_name=$(key Exec)
[ -e "$root/usr/bin/${exec_name%% *}" ] || fail "desktop file: Exec '$exec_name' is not the program in /usr/bin"
icon=$(key Icon)
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "desktop file: Icon '$icon' is not the installed icon"
size=$(convert "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" -format '%w x %h' info: 2>/dev/null || true)
[ "$size" = "64 x 64" ] || fail "the icon does not read as a 64 x 64 picture (got '$size')"

# 4. The unpacked program, started through its link: the bare name resolves in the folder the
# dialog opened in.
bash "$here/load_and_exit.sh" --installed "$program" paseo_corto.gpx || fail "the unpacked program failed the load and exit run"
echo "PASS: $(basename "$deb") holds the program beside its samples, the link, the desktop file and the icon, and runs unpacked"
