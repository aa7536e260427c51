# settings.ini asking for full screen (its second value 2) at a size the display lacks: the
# display-mode change fails, the message box "Fatal Error" shows the text, Enter closes it, the
# log holds the text and the program exits with 0.
source "$(dirname "$0")/e2e_common.sh"

read -r screenWidth screenHeight < <(xdotool getdisplaygeometry)
[[ "$screenWidth x $screenHeight" != "800 x 600" ]] || fail "needs a screen other than 800 x 600"
write_settings 0 2 800 600 32
start_program
box=$(wait_for_window "Fatal Error")
press_key "$box" Return
wait_for_exit
# The started renderer is shut down, then the entry point appends the text.
[[ $(tail -c 32 log.txt) == "Error Changing to display mode " ]] || fail "the log does not end with the text"
grep -qx "Graphics Window Destroyed" log.txt || fail "the renderer was not shut down"
[[ $(grep -c "Session ended at" log.txt) -eq 0 ]] || fail "a kernel that never started was closed"
echo "ok"
