#!/bin/sh
# What a user installs: "cmake --install" (what make install runs) puts the
# program, the manual page, the completion and the guide with its examples
# under DESTDIR/PREFIX; make uninstall takes all of it away again, as the
# install manifest lists it, and refuses another PREFIX or no manifest.
# (debian_package_test.sh checks the Debian package.)
# Arguments: the morva binary, the source folder.
set -eu
morva=$1
source=$2
build=$(dirname "$morva")
work=$(mktemp -d)
# The test's install replaces the build's install manifest, which a real
# install's uninstall needs afterwards.
manifest=$build/install_manifest.txt
[ ! -f "$manifest" ] || cp -p "$manifest" "$work/saved_manifest"
restore() {
  if [ -f "$work/saved_manifest" ]; then cp -p "$work/saved_manifest" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap restore EXIT

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# The page renderer's module goes to LIBDIR/morva, LIBDIR as configured.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$libdir" ] || libdir=lib

# The files of an installation under PREFIX, one per line, sorted.
expected_files() {
  prefix=$1
  {
    echo "$prefix/bin/morva"
    echo "$prefix/$libdir/morva/morva-render.so"
    echo "$prefix/share/man/man1/morva.1.gz"
    echo "$prefix/share/bash-completion/completions/morva"
    echo "$prefix/share/doc/morva/README.md"
    # (The Debian package's build ships it as its copyright file instead.)
    grep -qs '^MORVA_INSTALL_LICENSE:BOOL=OFF$' "$build/CMakeCache.txt" ||
      echo "$prefix/share/doc/morva/LICENSE"
    echo "$prefix/share/doc/morva/docs/chart-preview.png"
    echo "$prefix/share/doc/morva/examples/MORVA.INI"
    echo "$prefix/share/doc/morva/examples/GRA2"
    for sample in "$source"/samples/*.V5; do
      echo "$prefix/share/doc/morva/examples/$(basename "$sample")"
    done
  } | sort
}

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr/local >"$work/install.log"
(cd "$stage" && find . -type f | sed 's/^\.//' | sort) >"$work/installed.txt"
expected_files /usr/local >"$work/expected.txt"
diff "$work/expected.txt" "$work/installed.txt" >"$work/diff.txt" ||
  fail "installed files differ from those expected (<) : $(cat "$work/diff.txt")"
"$stage/usr/local/bin/morva" --version | grep -q '^morva ' || fail "the installed morva does not run"
[ -x "$stage/usr/local/share/doc/morva/examples/GRA2" ] || fail "the GRA2 example is not executable"
# The installed program finds its installed module, and only that.
printf 'L 0 0 100 100 0 1\r\n' >"$work/PLOT.V5"
"$stage/usr/local/bin/morva" --batch --quiet --render="$work/PLOT.svg" "$work/PLOT.V5" 2>"$work/render.err" ||
  fail "the installed morva does not render: $(cat "$work/render.err")"
grep -q '<svg' "$work/PLOT.svg" || fail "the installed morva drew no page"
gzip -dc "$stage/usr/local/share/man/man1/morva.1.gz" | groff -ww -man -z 2>"$work/groff.err" ||
  fail "the installed manual page does not render"
[ -s "$work/groff.err" ] && fail "the installed manual page warns: $(cat "$work/groff.err")"
cmp -s "$stage/usr/local/share/bash-completion/completions/morva" "$source/completion/morva.bash" ||
  fail "the installed completion is not completion/morva.bash"

# make uninstall goes by the manifest of the build it is given.
uninstall() {
  env -u MAKEFLAGS -u MAKELEVEL make -s -C "$source" uninstall PROGRAM_BUILD="$build" DESTDIR="$stage" "$@"
}
uninstall PREFIX=/opt >"$work/uninstall.out" 2>&1 && fail "make uninstall took another PREFIX's files"
grep -q 'outside PREFIX=/opt' "$work/uninstall.out" ||
  fail "make uninstall with another PREFIX does not say why: $(cat "$work/uninstall.out")"
[ -f "$stage/usr/local/bin/morva" ] || fail "make uninstall with another PREFIX removed files"
uninstall PREFIX=/usr/local >"$work/uninstall.out" 2>&1 || fail "make uninstall failed: $(cat "$work/uninstall.out")"
left=$(cd "$stage" && find . -type f)
[ -z "$left" ] || fail "make uninstall left: $left"
[ -d "$stage/usr/local/share/doc/morva" ] && fail "make uninstall left the folder share/doc/morva"
[ -d "$stage/usr/local/$libdir/morva" ] && fail "make uninstall left the folder $libdir/morva"
[ -d "$stage/usr/local/bin" ] || fail "make uninstall removed the folder bin"
rm -f "$manifest"
uninstall PREFIX=/usr/local >"$work/uninstall.out" 2>&1 && fail "make uninstall without a manifest succeeded"
grep -q 'no install manifest' "$work/uninstall.out" ||
  fail "make uninstall without a manifest does not say so: $(cat "$work/uninstall.out")"

exit $failed
