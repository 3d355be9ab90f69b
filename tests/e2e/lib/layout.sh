# Where the game window lays out its controls, in window coordinates, as window/Form1.cpp
# builds them: the panel starts at y = 328 under the play area, and each button is 49 x 25.
# Sourced by common.sh; a scenario names a button, never its position.

# The centre of each button, by its caption.
declare -A BUTTON_X=([Start]=360 [Finish]=360 [About]=416 [Exit]=416)
declare -A BUTTON_Y=([Start]=356 [Finish]=380 [About]=356 [Exit]=380)
