#pragma once

#include <QSize>

class QWidget;

namespace varko {

// The game's place on the page. The canvas that Qt draws into is as large as the game and no
// larger, in the middle of the page, so that every frame costs what the game needs whatever the
// size of the browser's window; on a page smaller than the game it is shrunk to fit, and the
// game shows itself shrunk in it, every control working where it is shown. The window fills
// the canvas without a frame. After a change of window size or device pixel ratio (a zoom, a
// phone turned, a scale set through developer tools) every window is drawn again, whole and
// sharp at the new ratio. Message boxes keep the line breaks they have on a desktop, though
// the screen that Qt sees is only as wide as the game. Call it once, for the game window.
void fitIntoPage(QWidget& window, QSize size);

} // namespace varko
