#pragma once

class QLabel;
class QString;

namespace varko {

class GaugeBar;

// What a screen reader is told about the game window: the window is a frame named by its
// title, each counter and the gauge are named by their heading and carry their number as
// their value, and a change of that number is announced.

// Installs the interfaces for the whole program. The program does it before it builds the
// window: a screen reader may ask about the window as soon as it has its title.
struct AccessibleInterfaces {
    AccessibleInterfaces();
};

void describeForScreenReaders(GaugeBar& gauge, const QLabel& gaugeHeading, QLabel& counter1,
                              const QLabel& heading1, QLabel& counter2, const QLabel& heading2);

// Shows a counter's new text and tells a screen reader when it changed.
void showCount(QLabel& counter, const QString& text);

} // namespace varko
