#!/usr/bin/env bash
# Tab switches the destruction scene to the walker's eye and back; "Bridge" shows the planks.
source "$(dirname "$0")/demo_helpers.bash"

start_program --scene destruction --variant 5
main=$(wait_for_window "Pellix Physics Demos")
read -r WX WY WW WH < <(window_geometry "$main")
xdotool windowfocus --sync "$main"
wait_for_log_count "Texture loaded    : data/stone04a.jpg" 1

# The castle grows for a few seconds; chosen again, the bricks placed so far stand at once and
# stay put.
sleep 3
choose_demo_submenu_item $DESTRUCTION_ROW 5
wait_for_log_count "Texture loaded    : data/stone04a.jpg" 2
sleep 1
# Tab moves the eye into the walker, who drops into the field far off and looks away from the
# castle; Tab again brings the orbit view back.
scene_warmth orbit
orbit=$WARM
press_key "$main" Tab 0.4
sleep 3
scene_warmth walker
walker=$WARM
press_key "$main" Tab 0.4
sleep 1
scene_warmth back
back=$WARM
echo "castle: orbit $orbit, walker $walker, back $back"
[[ $orbit -gt 500 ]] || fail "the complete castle is not in view ($orbit warm pixels)"
[[ $walker -lt $((orbit / 2)) ]] || fail "Tab left the orbit view in place ($walker of $orbit)"
[[ $back -gt $((orbit * 4 / 5)) ]] || fail "Tab again did not bring the orbit view back ($back of $orbit)"

choose $DEMO_X $DEMO_ITEM_X $BRIDGE_ROW
wait_for_log_count "Texture loaded    : data/wood003.tga" 1
sleep 2
scene_warmth bridge
echo "bridge: warm $WARM"
[[ $WARM -gt 1500 ]] || fail "'Bridge' shows no planks ($WARM warm pixels)"

press_key "$main" Escape
wait_for_exit
expect_orderly_end
echo "ok"
