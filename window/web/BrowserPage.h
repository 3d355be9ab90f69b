#pragma once

class QCursor;
class QWidget;

namespace varko {

// What a desktop gives the program, as a web page can give it: a window, a pointer of its own,
// a beep and an end. Built only for the browser.

// Shows the game window without a frame in the middle of the page, fitted to it (PageFit.h).
void showInPage(QWidget& window);

// A cursor Qt can show in the browser. Qt's wasm cursor takes no picture, so a picture cursor
// becomes a marker shape that the page replaces with the same picture as a CSS cursor.
QCursor pagePointer(const QCursor& pointer);

// After a message box: the game window takes the keyboard back, as on a desktop. Qt's wasm
// platform leaves no window active when a box closes, and the keys would go nowhere.
void afterPageBox(QWidget& owner);

// A short tone through the browser's audio.
void pageBeep();

// The end of the program, as a page can end it: the windows go, their timers stop, nothing
// takes input any more, and the page says that the game has ended.
void endPage();

} // namespace varko
