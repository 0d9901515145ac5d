# Sourced by the shell tests (bash): check WHAT COMMAND… runs COMMAND and says
# "ok: WHAT" or "FAILED: WHAT", counting the failures, and fails with it (so
# that `check … || cat LOG` shows a log); a check of two conditions passes
# them as one command (`check WHAT eval '[ A ] && [ B ]'`), since in
# `check WHAT A && B` B would not be counted. checks_end LABEL says how many
# failed and is the script's verdict when it ends it.
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else
    echo "FAILED: $what"
    failures=$((failures + 1))
    return 1
  fi
}
checks_end() {
  echo "$1: $failures failed"
  [ $failures = 0 ]
}
