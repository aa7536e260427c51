#!/usr/bin/env bash
# --debug shows the chosen views over the scene from the first frame: the dominoes rings with the
# contacts view show its yellow marks where the pieces stand on the floor, which the same run
# without the view lacks, and the rest of the picture is the scene as usual. An unknown view name
# is refused before anything starts.
source "$(dirname "$0")/demo_helpers.bash"

run_to_end --frames 60 --debug contacts --screenshot contacts.png
[[ $STATUS -eq 0 ]] || fail "exit status $STATUS with --debug contacts"
expect_orderly_end
probe contacts.png 0 0 800 600
with_view=$PROBE_YELLOW

run_to_end --frames 60 --screenshot plain.png
[[ $STATUS -eq 0 ]] || fail "exit status $STATUS without debug views"
probe plain.png 0 0 800 600
without_view=$PROBE_YELLOW
[[ $with_view -gt 300 && $with_view -gt $((without_view * 5 + 100)) ]] ||
  fail "contact marks missing: $with_view yellow pixels with the view, $without_view without"
# The marks sit among the pieces in the middle, over the floor, not on the sky above.
probe contacts.png 200 250 600 550
[[ $PROBE_YELLOW -gt 200 ]] || fail "no contact marks among the pieces ($PROBE_YELLOW)"
probe contacts.png 0 0 500 120
[[ $PROBE_YELLOW -eq 0 ]] || fail "contact marks in the sky ($PROBE_YELLOW)"

rm -f log.txt
run_to_end --frames 5 --debug contacts,wires
[[ $STATUS -ne 0 ]] || fail "an unknown debug view was accepted"
grep -qF "unknown debug view wires" stderr.txt || fail "no message for the unknown view"
[[ ! -f log.txt ]] || fail "the session started despite the mistake"
echo "ok"
