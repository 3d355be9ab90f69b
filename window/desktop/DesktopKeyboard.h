#pragma once

class QWidget;

namespace varko {

// The keyboard of the desktop the game comes from, for every button of `window`: Return and
// Enter press the focused button as Space does, and no button becomes the default one, so the
// keys act on the focused button only; with Ctrl, Alt, Shift or Super held, Return, Enter and
// Space press nothing; while a screen reader runs, no key of the keypad acts
// on a button: the keypad is the reader's. The focus cue shows from the first frame, not only
// after the first key press as Fusion would have it.
void useDesktopKeyboard(QWidget& window);

} // namespace varko
