#!/usr/bin/env bash
# The Debian package as a packager and a user meet it: built with CPack from the build folder, its
# files listed, its desktop entry, metainfo, MIME type and manual pages checked with the tools the
# desktops and Debian check them with, installed into a scratch root (from the package, and with
# cmake --install), and the installed korvane-cli run from there: --version, then the same job twice
# with SOURCE_DATE_EPOCH, which writes the same bytes both times.
#   package_test.sh BUILD_DIR VERSION [CMAKE [CPACK]]
set -euo pipefail
build=$1
version=$2
cmake=${3:-cmake}
cpack=${4:-cpack}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/korvane_package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package, built into the scratch folder (CPack's own work files with it).
"$cpack" --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack"; exit 1; }
deb=$scratch/pkg/korvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$scratch/pkg" >&2; fail "no package $deb"; exit 1; }

# Exactly these files, nothing a test or a library of the build brought along.
expected="./usr/bin/korvane
./usr/bin/korvane-cli
./usr/share/applications/org.korvane.Korvane.desktop
./usr/share/icons/hicolor/scalable/apps/org.korvane.Korvane.svg
./usr/share/man/man1/korvane-cli.1.gz
./usr/share/man/man1/korvane.1.gz
./usr/share/metainfo/org.korvane.Korvane.metainfo.xml
./usr/share/mime/packages/org.korvane.Korvane.xml"
dpkg-deb -c "$deb" >"$scratch/contents"
files=$(awk '$1 !~ /^d/ {print $6}' "$scratch/contents" | sort)
[ "$files" = "$expected" ] || fail "package contents:
$(diff <(echo "$expected") <(echo "$files"))"
modes=$(awk '$6 ~ /^\.\/usr\/bin\/./ {print $1, $2, $6}' "$scratch/contents")
[ "$modes" = "-rwxr-xr-x root/root ./usr/bin/korvane
-rwxr-xr-x root/root ./usr/bin/korvane-cli" ] || fail "the programs' modes: $modes"
[ "$(dpkg-deb -f "$deb" Package)" = korvane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
# The dependencies dpkg-shlibdeps found: the C library and the Qt libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," == *", $lib ("* ]] || fail "Depends lacks $lib: $depends"
done

# Installed from the package into a scratch root.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
out=$(desktop-file-validate "$root/usr/share/applications/org.korvane.Korvane.desktop" 2>&1) ||
  fail "desktop-file-validate"
[ -z "$out" ] || fail "desktop-file-validate says: $out"
if ! out=$(appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.korvane.Korvane.metainfo.xml" 2>&1) ||
  grep -qE '^(E|W):' <<<"$out"; then
  fail "appstreamcli validate: $out"
fi
# The metainfo against the rest of the tree: its desktop entry and icon where it says.
if ! out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || grep -qE '^(E|W):' <<<"$out"; then
  fail "appstreamcli validate-tree: $out"
fi
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.korvane.Korvane.metainfo.xml" ||
  fail "metainfo release is not $version"
# The MIME type as the MIME database takes it in, and the desktop entry opening it.
mkdir -p "$scratch/mime/packages"
cp "$root/usr/share/mime/packages/org.korvane.Korvane.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" >/dev/null 2>"$scratch/mime.err" || fail "update-mime-database: $(cat "$scratch/mime.err")"
for glob in '*.kv3' '*.kv4'; do
  grep -qxF "50:application/x-korvane-design:$glob" "$scratch/mime/globs2" || fail "no MIME glob $glob"
done
grep -qxF 'MimeType=application/x-korvane-design;' "$root/usr/share/applications/org.korvane.Korvane.desktop" ||
  fail "the desktop entry does not open the design files"
rsvg=$(command -v rsvg-convert || true)
if [ -n "$rsvg" ]; then
  "$rsvg" -w 64 -h 64 "$root/usr/share/icons/hicolor/scalable/apps/org.korvane.Korvane.svg" -o "$scratch/icon.png" ||
    fail "the icon does not render"
fi
# The manual pages: no warning from man's formatter, the release in their footer, and every option
# of korvane-cli --help described.
for page in korvane korvane-cli; do
  man_file=$root/usr/share/man/man1/$page.1.gz
  out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_file" 2>&1 >/dev/null) ||
    fail "man $page"
  [ -z "$out" ] || fail "man $page warns: $out"
  zcat "$man_file" | head -1 | grep -qF "\"Korvane $version\"" || fail "man $page is not of version $version"
done
cli=$root/usr/bin/korvane-cli
# The tags of the manual's paragraphs (the line after each .TP), where the options are described.
tags=$(zcat "$root/usr/share/man/man1/korvane-cli.1.gz" | awk 'tag {print; tag = 0} /^\.TP/ {tag = 1}')
for option in $("$cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qE -- "(^|[ \"])${option//-/\\\\-}([ \"]|$)" <<<"$tags" || fail "man korvane-cli does not describe $option"
done

# The installed programs run from there.
[ "$("$cli" --version)" = "korvane-cli $version" ] || fail "korvane-cli --version: $("$cli" --version)"
[ "$("$root/usr/bin/korvane" --version)" = "korvane $version" ] || fail "korvane --version"
for run in 1 2; do
  (cd "$scratch" && SOURCE_DATE_EPOCH=1700000000 QT_QPA_PLATFORM=offscreen "$cli" --out "run$run" --json \
    >"run$run.json" 2>"run$run.err") || fail "the job of run $run: $(cat "$scratch/run$run.err")"
done
for f in Newsail.kv3 Newsail_Panel01.DXF Newsail.xyz Newsail.sp4 Newsail.WRL Newsail-data.pdf \
  Newsail-drawing.pdf Newsail-panels.pdf Newsail-cloth.dxf Newsail-cloth.svg Newsail-cloth.pdf \
  Patch_clew00.dxf Patches.sp4; do
  [ -s "$scratch/run1/$f" ] || fail "the job did not write $f"
done
/usr/bin/python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); sys.exit(j["Status"] != "ok")' \
  "$scratch/run1.json" || fail "the job's JSON: $(head -c 300 "$scratch/run1.json")"
diff -r "$scratch/run1" "$scratch/run2" >/dev/null || fail "two runs with SOURCE_DATE_EPOCH differ: $(diff -rq "$scratch/run1" "$scratch/run2")"
grep -aq '/CreationDate (D:20231114221320Z)' "$scratch/run1/Newsail-data.pdf" ||
  fail "the sheet is not dated from SOURCE_DATE_EPOCH"

# cmake --install into a scratch DESTDIR puts the same files in place.
DESTDIR="$scratch/destdir" "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
installed=$(cd "$scratch/destdir" && find . -type f | sort)
[ "$installed" = "$expected" ] || fail "cmake --install:
$(diff <(echo "$expected") <(echo "$installed"))"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "the package and its installed programs are as expected"
