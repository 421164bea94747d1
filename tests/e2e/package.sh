#!/usr/bin/env bash
# Builds the Debian package of BUILD_DIR with CPack into a fresh folder, checks what it holds
# (the program beside its Samples folder, the link in bin, the desktop entry for GPX files, the
# icons, the manual page, copyright, changelog and AppStream data, the dependencies), runs
# desktop-file-validate, appstreamcli and lintian on it, unpacks it into a temporary root with
# `dpkg -x` (nothing is installed on the system) and drives the unpacked program on a real X
# server: a bare sample name typed into its file dialog loads only when the dialog opened in the
# Samples folder beside the real executable, and a GPX file opened by the desktop (xdg-open)
# with the unpacked root's entries is loaded by the viewer.
#
#   package.sh BUILD_DIR
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

for tool in cpack dpkg-deb rsvg-convert identify desktop-file-validate update-desktop-database xdg-mime; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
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
[ "$(field Recommends)" = "qt6-wayland, qt6-translations-l10n" ] ||
  fail "the package recommends '$(field Recommends)', expected Qt's Wayland plugin and translations"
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
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
  expect_file "usr/share/icons/hicolor/${size}x${size}/apps/visorgpx.png" '^-rw-r--r--$'
done
expect_file usr/share/man/man1/visorgpx.1.gz '^-rw-r--r--$'
expect_file usr/share/doc/visorgpx/copyright '^-rw-r--r--$'
expect_file usr/share/doc/visorgpx/changelog.gz '^-rw-r--r--$'
metainfo=usr/share/metainfo/invalid.example.visorgpx.metainfo.xml
expect_file "$metainfo" '^-rw-r--r--$'
link=$(entry usr/bin/visorgpx)
[ -n "$link" ] || fail "the package lacks /usr/bin/visorgpx"
[[ "$link" == l*" -> ../lib/visorgpx/visorgpx" ]] || fail "/usr/bin/visorgpx is not the link to ../lib/visorgpx/visorgpx: $link"
outside=$(awk '$6 !~ /^\.\/(usr\/((bin|lib|share)\/)?)?$/ && $6 !~ /^\.\/usr\/(bin|lib\/visorgpx|share\/(applications|icons|man|doc|metainfo))(\/|$)/' "$work/contents.txt")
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
# The SVG read by a real SVG reader, at its own size; the renderings at theirs.
rsvg-convert --format=png --output="$work/icon.png" "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ||
  fail "the icon is no SVG that rsvg-convert reads"
size=$(identify -format '%w x %h' "$work/icon.png")
[ "$size" = "64 x 64" ] || fail "the icon does not read as a 64 x 64 picture (got '$size')"
for n in "${icon_sizes[@]}"; do
  size=$(identify -format '%w x %h' "$root/usr/share/icons/hicolor/${n}x${n}/apps/$icon.png")
  [ "$size" = "$n x $n" ] || fail "the ${n}x${n} icon is $size"
done

# The entry opens GPX files with the file it is handed, and Debian 12's tools accept it.
[ "$(key MimeType)" = "application/gpx+xml;" ] || fail "desktop file: MimeType is '$(key MimeType)'"
[[ "$exec_name" =~ \ %[fFuU]$ ]] || fail "desktop file: Exec '$exec_name' takes no file"
desktop-file-validate "$desktop" >"$work/desktop-file-validate.log" 2>&1 ||
  { cat "$work/desktop-file-validate.log"; fail "desktop-file-validate rejects the desktop file"; }
[ ! -s "$work/desktop-file-validate.log" ] || { cat "$work/desktop-file-validate.log"; fail "desktop-file-validate warns"; }
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli rejects the AppStream data"; }
  echo "appstreamcli: $(tail -n 1 "$work/appstream.log")"
else
  echo "appstreamcli is not installed: the AppStream data is not validated"
fi
if command -v lintian >/dev/null; then
  # Errors and warnings fail; lintian's exit status counts only errors.
  lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors or warnings"; }
  echo "lintian: no error or warning"
else
  echo "lintian is not installed: the package is not checked by it"
fi

# The unpacked root's entries, as an installation leaves them: the desktop's default for GPX
# files is our entry.
update-desktop-database "$root/usr/share/applications"
default=$(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_DIRS="$root/usr/share:/usr/share" \
  xdg-mime query default application/gpx+xml)
[ "$default" = visorgpx.desktop ] || fail "the default for application/gpx+xml is '$default', not visorgpx.desktop"
echo "xdg-mime: application/gpx+xml opens with $default"

# 4. The unpacked program, started through its link: the bare name resolves in the folder the
# dialog opened in.
bash "$here/load_and_exit.sh" --installed "$program" paseo_corto.gpx || fail "the unpacked program failed the load and exit run"

# 5. A GPX file opened by the desktop: xdg-open starts the unpacked program through its entry.
bash "$here/open_with_desktop.sh" "$root" "$build/bin/trackprobe" "$source_dir/Samples/paseo_corto.gpx" ||
  fail "xdg-open did not open the GPX file in the viewer"
echo "PASS: $(basename "$deb") holds the program beside its samples, the link, the desktop entry, icons and documents, passes its checkers, runs unpacked and opens GPX files"
