#!/bin/bash
# The bash completion as bash calls it: options, the values of the answer
# options (with "=" as its own word, as bash splits it, and without), and
# plot files by .V5 and .V3 in any case, folders included.
# Arguments: the morva binary, the source folder.
set -eu
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir sub.d
touch a.V5 b.v3 C.V3 d.txt e.GRA "f g.V5" p.png x.V4

# shellcheck source=/dev/null
. "$source/completion/morva.bash"
complete -p morva >/dev/null

failed=0
# check "EXPECTED|REPLIES|" WORD...: completes the last word.
check() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _morva 2>/dev/null || true  # compopt complains outside a real completion
  local got=""
  [[ ${#COMPREPLY[@]} -gt 0 ]] && got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' '|')
  if [[ $got != "$expected" ]]; then
    echo "FAIL: morva ${COMP_WORDS[*]:1}<TAB> gave '$got', not '$expected'" >&2
    failed=1
  fi
}

check "C.V3|a.V5|b.v3|f g.V5|sub.d|" morva ""
check "b.v3|" morva --batch "b"
check "C.V3|" morva --batch "C"
check "--preview-scale=|--preview=|" morva --pr
check "--batch|" morva --ba
check "0|1|4|" morva --font = ""
check "--font=0|--font=1|--font=4|" morva --font=
check "2|3|" morva --batch --kanji-face = ""
check "3|" morva --style = 3
check "1|2|3|4|" morva --preview-scale = ""
check "" morva --top-margin = ""
check "e.GRA|sub.d|" morva --batch -o ""
check "p.png|sub.d|" morva --preview = ""
check "C.V3|a.V5|b.v3|f g.V5|sub.d|" morva --batch --force ""
check "--files-from=|" morva --batch --files
check "d.txt|" morva --batch --files-from = "d"
check "--files-from=d.txt|" morva --batch --files-from=d
check "" morva --batch -j ""
check "" morva --batch --jobs = ""
exit $failed
