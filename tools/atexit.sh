# helm_at_exit CMD: runs CMD when the shell exits, besides what was registered before (the
# newest first). Meant to be sourced; the scripts here share it so no one replaces another's trap.
helm_at_exit() {
  HELM_EXIT_CMDS="$1; ${HELM_EXIT_CMDS:-}"
  trap 'eval "$HELM_EXIT_CMDS"' EXIT
}
