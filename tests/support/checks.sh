# Sourced by the shell tests (bash): check WHAT COMMAND… runs COMMAND and says
# "ok: WHAT" or "FAILED: WHAT", counting the failures; checks_end LABEL says
# how many failed and is the script's verdict when it ends it.
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
checks_end() {
  echo "$1: $failures failed"
  [ $failures = 0 ]
}
