# bash completion for radiosim
_radiosim() {
  local cur prev
  _init_completion || return
  case $prev in
    --memory) _filedir json; return ;;
    --link | --summary | --log) _filedir; return ;;
    --baud) COMPREPLY=($(compgen -W '1200 2400 4800 9600 19200' -- "$cur")); return ;;
    --wrong-echo | --drop-echo | --silent-after | --error | --change-error | --ignore-change | \
      --garbage | --drop-byte | --nul-reply) return ;;
  esac
  COMPREPLY=($(compgen -W '--memory --link --summary --log --baud --fast --wrong-echo
    --drop-echo --silent-after --error --change-error --ignore-change --garbage --drop-byte
    --nul-reply --help --version' -- "$cur"))
}
complete -F _radiosim radiosim
