# Shared by the whole-program scripts: sourced after $morva is set and the
# script has moved into its work folder.
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
run() {  # run EXPECTED_STATUS ARGS...: the status, stderr in err.txt
  expected=$1
  shift
  status=0
  "$morva" "$@" >out.txt 2>err.txt </dev/null || status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "morva $* exited with $status, not $expected"
    cat err.txt >&2
  fi
}
says() {  # says TEXT: err.txt holds TEXT
  grep -qF -- "$1" err.txt || { fail "no '$1' in: $(cat err.txt)"; }
}
# unnamed_outputs PID: how many files without a name (new outputs not yet
# linked under their names) process PID holds open in this folder.
unnamed_outputs() {
  ls -l "/proc/$1/fd" 2>/dev/null | grep -c -- "-> $PWD/#[0-9]* (deleted)$" || true
}
