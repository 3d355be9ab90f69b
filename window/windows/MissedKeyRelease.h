#pragma once

class QObject;

namespace varko {

// Windows only: Return always reaches the game as a fresh press when it is one. Qt takes a key
// for held from the press it saw until the release it sees, and a press of a key it holds for
// a repeat. A box closes on Return's press; under Wine with a window manager the release then
// reaches no window of the game while the focus comes back, and the next Return came as a
// repeat, which the focused button ignores. Windows itself says whether a press is fresh: on a
// fresh press of Return, Qt is first told of the release it missed, for as long as owner lives.
void tellQtOfMissedKeyReleases(QObject& owner);

} // namespace varko
