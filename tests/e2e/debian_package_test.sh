#!/bin/sh
# The Debian package as "make deb" builds it, from a copy of the source
# tree in a folder of its own and under a umask that would leave folders
# group-writable: it holds the installed files with the licence as its
# copyright file, its folders are 0755, lintian finds nothing but the tags
# the README explains, and hardening-check finds every protection bookworm's
# flags give. A second build in another folder gives the same package, byte
# for byte.
# Arguments: the morva binary, the source folder.
set -eu
source=$2
if [ -n "${DEB_RULES_REQUIRES_ROOT:-}" ]; then
  echo "skipped: inside a package build"
  exit 77
fi
for tool in dpkg-buildpackage:dpkg-dev dh:debhelper lintian:lintian hardening-check:devscripts; do
  if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
    echo "skipped: no ${tool%%:*} (Debian package ${tool#*:})"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# Builds the package in FOLDER as make deb does; prints the .deb's path.
build_package() {
  folder=$1
  "$source/scripts/package-tree" "$source" "$folder/morva"
  (cd "$folder/morva" && umask 0002 && env -u MAKEFLAGS -u MAKELEVEL DEB_BUILD_OPTIONS="nocheck parallel=2" \
    dpkg-buildpackage -us -uc -b -Pnocheck) >"$folder/build.log" 2>&1 ||
    { cat "$folder/build.log" >&2; echo "FAIL: dpkg-buildpackage failed in $folder" >&2; exit 1; }
  echo "$folder"/morva_*_*.deb
}
mkdir "$work/one" "$work/other-folder"
deb=$(build_package "$work/one")
cmp "$deb" "$(build_package "$work/other-folder")" ||
  fail "two builds in different folders give different packages"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
{
  echo /usr/bin/morva
  echo "/usr/lib/$multiarch/morva/morva-render.so"
  echo /usr/share/man/man1/morva.1.gz
  echo /usr/share/bash-completion/completions/morva
  echo /usr/share/doc/morva/README.md.gz
  echo /usr/share/doc/morva/changelog.gz
  echo /usr/share/doc/morva/copyright
  echo /usr/share/doc/morva/docs/chart-preview.png
  echo /usr/share/doc/morva/examples/MORVA.INI
  echo /usr/share/doc/morva/examples/GRA2
  for sample in "$source"/samples/*.V5; do
    echo "/usr/share/doc/morva/examples/$(basename "$sample")"
  done
} | sort >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's/^\.//' | sort >"$work/packaged.txt"
diff "$work/expected.txt" "$work/packaged.txt" >"$work/diff.txt" ||
  fail "packaged files differ from those expected (<): $(cat "$work/diff.txt")"
folders=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $6 }')
[ -z "$folders" ] || fail "folders not 0755: $folders"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
cmp -s "$work/root/usr/share/doc/morva/copyright" "$source/debian/copyright" ||
  fail "the package's copyright file is not debian/copyright"
grep -q '^License: Expat$' "$work/root/usr/share/doc/morva/copyright" ||
  fail "the copyright file names no licence"
"$work/root/usr/bin/morva" --version | grep -q '^morva ' || fail "the packaged morva does not run"
# The packaged program draws with the packaged module.
printf 'L 0 0 100 100 0 1\r\n' >"$work/PLOT.V5"
"$work/root/usr/bin/morva" --batch --quiet --render="$work/PLOT.svg" "$work/PLOT.V5" 2>"$work/render.err" ||
  fail "the packaged morva does not render: $(cat "$work/render.err")"
grep -q '<svg' "$work/PLOT.svg" || fail "the packaged morva drew no page"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libchafa0 libpng16-16 libstdc++6 libcairo2 libpango-1.0-0; do
  echo "$depends" | grep -q "$library" || fail "the package does not depend on $library: $depends"
done
# What the example GRA2 runs: Ngraph draws the picture, chafa shows it.
suggests=$(dpkg-deb -f "$deb" Suggests)
for package in ngraph-gtk chafa; do
  echo "$suggests" | grep -qw "$package" || fail "the package does not suggest $package: $suggests"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
case $maintainer in
  *@localhost* | *.invalid* | *.local\>*) fail "the maintainer's address is no real host: $maintainer" ;;
esac

# The tags the README's "Packaging" explains, and nothing else.
lintian -I --pedantic "${deb%/*}"/morva_*.changes >"$work/lintian.txt" 2>&1 || true
# (As root lintian also says it would rather not run so.)
unexplained=$(grep -v -e '^I: morva: spelling-error-in-binary characte character \[usr/bin/morva\]$' \
  -e '^running with root privileges is not recommended!$' "$work/lintian.txt" || true)
[ -z "$unexplained" ] || fail "lintian: $unexplained"

# The module, a shared object, is no executable of its own.
check_hardening() {  # check_hardening FILE FEATURE...
  file=$1
  shift
  hardening-check "$file" >"$work/hardening.txt" 2>&1 || true
  for feature in "$@"; do
    grep -q "^ $feature: yes" "$work/hardening.txt" ||
      fail "hardening-check ${file#"$work/root"}: $(grep "^ $feature:" "$work/hardening.txt")"
  done
}
check_hardening "$work/root/usr/bin/morva" "Position Independent Executable" "Stack protected" \
  "Fortify Source functions" "Read-only relocations" "Immediate binding"
check_hardening "$work/root/usr/lib/$multiarch/morva/morva-render.so" "Stack protected" \
  "Fortify Source functions" "Read-only relocations" "Immediate binding"
exit $failed
