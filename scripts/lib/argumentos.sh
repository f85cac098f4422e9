# Command-line helpers the scripts share (sourced, not run). The script
# defines `uso`, which prints its usage text, before calling them.

# recusa MENSAGEM: the message and the usage on standard error, status 2.
recusa() {
  printf 'scripts/%s: %s\n' "${0##*/}" "$1" >&2
  uso >&2
  exit 2
}

# sem_argumentos "$@", for a script that takes no argument: -h or --help
# prints the usage and stops with status 0; anything else is refused.
sem_argumentos() {
  local a
  for a in "$@"; do
    case "$a" in
      -h|--help) ;;
      -?*) recusa "opção desconhecida: $a" ;;
      *) recusa "argumento não esperado: $a" ;;
    esac
  done
  if (($#)); then
    uso
    exit 0
  fi
}
