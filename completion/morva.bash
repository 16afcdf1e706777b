# bash completion for morva: its options, the values of the answer options,
# and plot files (.V5, .V3 in any case) and folders as operands.

_morva_files() {  # _morva_files WORD PATTERN: folders, and files matching PATTERN in any case
  local word=$1 pattern=$2 name
  local -a names
  mapfile -t names < <(compgen -f -- "$word")
  for name in "${names[@]}"; do
    [[ -d $name || ${name,,} == $pattern ]] && COMPREPLY+=("$name")
  done
  compopt -o filenames 2>/dev/null
}

_morva() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local option="" prefix=""
  COMPREPLY=()

  # "--font=1" arrives as "--font" "=" "1" when "=" breaks words.
  if [[ $cur == = ]]; then
    option=$prev
    cur=""
  elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == --*=* ]]; then
    # "=" does not break words here: the answers keep the option in front.
    option=${cur%%=*}
    prefix=$option=
    cur=${cur#*=}
  elif [[ $prev == -o || $prev == --output ]]; then
    option=--output
  elif [[ $prev == -j || $prev == --jobs || $prev == --files-from || $prev == --render ||
    $prev == --render-dpi || $prev == --from-gra ]]; then
    option=$prev
  fi

  local values=""
  case $option in
    --color-mode | --width-mode) values="0 1" ;;
    --font) values="0 1 4" ;;
    --kanji-face) values="2 3" ;;
    --style) values="0 1 2 3" ;;
    --preview-scale) values="1 2 3 4" ;;
    --line-width | --top-margin | --left-margin) return ;;
    --output) _morva_files "$cur" "*.gra" ;;
    --preview) _morva_files "$cur" "*.png" ;;
    --render) _morva_files "$cur" "*.[sp][vdn][gf]" ;;  # .svg, .pdf, .png
    --from-gra) _morva_files "$cur" "*.gra" ;;
    --render-dpi) return ;;
    -j | --jobs) return ;;
    --files-from)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      compopt -o filenames 2>/dev/null
      ;;
  esac
  if [[ -n $option ]]; then
    [[ -n $values ]] && mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    local i
    for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=$prefix${COMPREPLY[i]}; done
    return
  fi

  if [[ $cur == -* ]]; then
    local options="--batch --color-mode= --width-mode= --line-width= --font= --kanji-face=
      --style= --top-margin= --left-margin= -o --output= --force --quiet -j --jobs=
      --files-from= --null --preview= --preview-scale= --render= --render-dpi= --from-gra=
      --ngraph-escapes --help --version"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    [[ ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return
  fi
  _morva_files "$cur" "*.v[35]"
}

complete -F _morva morva
