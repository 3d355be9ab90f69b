#pragma once

class QString;
class QWidget;

namespace varko {

// What a screen reader is told about the game window: the window is a frame named by its
// title whose first child is the play area, named and described; each counter is named by its
// heading and its number ("Shots 3"), the gauge by its heading and its percentage ("Ready 75
// percent"), and each carries its number as its value and its name as its text. What changes
// is told as news: a notification that a reader speaks at once.

// The interfaces a reader is given for the game window (a PlayAreaWindow), the counters
// (CounterLabel) and the gauge (GaugeBar), for as long as one of these is alive. The game
// window holds one, so they are in place before it has a title or a control.
class AccessibleInterfaces {
public:
    AccessibleInterfaces();
    ~AccessibleInterfaces();
    AccessibleInterfaces(const AccessibleInterfaces&) = delete;
    AccessibleInterfaces& operator=(const AccessibleInterfaces&) = delete;
};

// Tells a reader that a reading (a counter or the gauge) shows a new value.
void tellValueChanged(QWidget& reading);

// Tells a reader news of the game window that no reading shows.
void tellNews(QWidget& window, const QString& news);

} // namespace varko
