# Sourced by the tests that have Ngraph draw a GRA file (no test itself).
# ngraph_draw GRAFILE PICTURE.png [DPI]: ngraph-gtk draws GRAFILE through
# its cairo output into PICTURE.png at DPI (default Ngraph's 72) without a
# display, through its script mode; the script goes to PICTURE.nsc and
# Ngraph's messages to PICTURE.out and PICTURE.err. Ngraph always exits
# with 0 and reports a GRA file it stops reading on standard error with
# lines beginning "merge:". Both names are absolute; NGRAPH_HOME names the
# folder where Ngraph keeps its settings.
ngraph_draw() {
  _picture=${2%.png}
  cat >"$_picture.nsc" <<SCRIPT
new merge file=$1
new gra2cairofile format=png file=$2 dpi=${3:-72}
new gra device=gra2cairofile:0 draw_obj=merge
gra::open
gra::draw
gra::close
SCRIPT
  HOME="$NGRAPH_HOME" timeout 120 ngraph -i "$_picture.nsc" >"$_picture.out" 2>"$_picture.err" \
    </dev/null
}
