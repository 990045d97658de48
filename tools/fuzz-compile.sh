#!/usr/bin/env bash
# The compiler launcher of the fuzz build. clang 14 cannot emit some coroutine functions that carry both the
# fuzzer's coverage hooks and UndefinedBehaviorSanitizer's checks ("Cannot represent a difference across
# sections"); such a file is compiled again without the latter, and with its precompiled header read as text,
# since that header was built with it. Every other file keeps both sanitizers.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$@" 2>"$log"; then
  cat "$log" >&2
  exit 0
fi
if ! grep -q "Cannot represent a difference across sections" "$log"; then
  cat "$log" >&2
  exit 1
fi
args=()
while [ $# -gt 0 ]; do
  if [ "$1" = -Xclang ] && [ "${2:-}" = -include-pch ]; then
    shift 4  # -Xclang -include-pch -Xclang FILE.pch
    continue
  fi
  if [ "$1" = -Xclang ] && [ "${2:-}" = -include ]; then
    args+=(-include "$4")
    shift 4  # -Xclang -include -Xclang FILE.hxx
    continue
  fi
  [ "$1" = -Winvalid-pch ] || args+=("$1")
  shift
done
echo "fuzz build: $(printf '%s\n' "${args[@]}" | grep -m1 '\.cpp$') without UndefinedBehaviorSanitizer" >&2
exec "${args[@]}" -fno-sanitize=undefined
