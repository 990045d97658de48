#!/usr/bin/env bash
# Includes point one way: apps -> content -> game subsystems -> engine; standins -> engine;
# server -> online/protocol. Prints every include against that direction and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
game='core|platform|net|world|player|items|combat|online|ui|ads|presentation'
bad=0
check() {  # check FOLDER FORBIDDEN-REGEX
  local hits
  hits=$(grep -rnE "#include \"($2)/" "src/$1" 2>/dev/null || true)
  if [ -n "$hits" ]; then echo "$hits"; bad=1; fi
}
check engine "$game|content|standins|server|apps"
for g in ${game//|/ }; do check "$g" "content|standins|server|apps"; done
check standins "$game|content|server|apps"
check content "server|apps"
hits=$(grep -rnE "#include \"(engine|content|standins|apps|$game)/" src/server 2>/dev/null | grep -v '"online/protocol/' || true)
[ -n "$hits" ] && { echo "$hits"; bad=1; }
exit $bad
