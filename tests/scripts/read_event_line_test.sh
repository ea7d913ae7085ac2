#!/usr/bin/env bash
# The demo's event loop reads its channel with a time-out, so that it can look at its deadlines
# while nothing comes. Lines that arrive in pieces, a time-out falling between the pieces, come
# through whole. The writer sends each next piece only once the reader has timed out, so every
# split meets a time-out without depending on how fast the machine is.
set -u
reader=${1:?path of scripts/read-event-line}
# shellcheck source=/dev/null
source "$reader"
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -z "${writer:-}" ] || kill "$writer" 2>/dev/null' EXIT
mkfifo "$work/events" "$work/timeouts"

# Each line of the plan is one line of the channel; "~" marks where the writer waits for a time-out
# of the reader before sending the rest.
cat >"$work/plan" <<'PLAN'
watch    | [    1.3] tray programs 1
w~atch    | [    1.4] window progress | Printing | Quarterly report.pdf
watch    | ~[    1.5] alert opened | CD/DVD tray
print    | [    2.0] took the job: job start id 3 doc "Disc label.pdf"~
mon~itor  | PrGetStatus : 1~ ready~
~
p~r~i~n~t~e~r~ | end
PLAN

# The writer: sends each piece, and before each next piece of the same line waits for the reader's
# time-out note.
(
  exec 5>"$work/events" 6<"$work/timeouts"
  while IFS= read -r planned; do
    IFS='~' read -r -a pieces <<<"$planned~"
    for i in "${!pieces[@]}"; do
      if [ "$i" -gt 0 ]; then IFS= read -r _ <&6; fi
      printf '%s' "${pieces[$i]}" >&5
    done
    printf '\n' >&5
  done <"$work/plan"
) &
writer=$!

exec 4<"$work/events" 7>"$work/timeouts"
got=()
failures=0
while [ ${#got[@]} -lt "$(wc -l <"$work/plan")" ]; do
  status=0
  read_event_line line 4 0.2 || status=$?
  if [ "$status" -eq 0 ]; then
    got+=("$line")
    continue
  fi
  if [ "$status" -le 128 ]; then
    echo "FAILED: the channel ended after ${#got[@]} lines"
    failures=$((failures + 1))
    break
  fi
  # A time-out: the loop's other work, and the writer's cue for its next piece.
  echo timeout >&7
done

i=0
while IFS= read -r planned; do
  want=${planned//\~/}
  if [ "${got[$i]-<none>}" != "$want" ]; then
    echo "FAILED: line $((i + 1)) came as '${got[$i]-<none>}', sent as '$want'"
    failures=$((failures + 1))
  else
    echo "ok: line $((i + 1)) whole: '$want'"
  fi
  i=$((i + 1))
done <"$work/plan"
[ "$failures" -eq 0 ] || exit 1
echo "all ${#got[@]} lines whole"
