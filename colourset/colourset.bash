# bash completion for colourset
_colourset() {
  local cur prev
  _init_completion || return
  [[ $COMP_CWORD -eq 1 ]] && COMPREPLY=($(compgen -W '--help --version' -- "$cur"))
}
complete -F _colourset colourset
