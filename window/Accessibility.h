#pragma once

class QLabel;
class QString;

namespace varko {

class GaugeBar;

// What a screen reader is told about the game window: the window is a frame named by its
// title, each counter is named by its heading and its number ("Shots 3"), the gauge by its
// heading, each carries its number as its value, and a change of that number is announced. Install the interfaces before the
// window is given its title: a screen reader may ask for it at once.
void installAccessibleInterfaces();
void describeForScreenReaders(GaugeBar& gauge, const QLabel& gaugeHeading, QLabel& counter1,
                              const QLabel& heading1, QLabel& counter2, const QLabel& heading2);

// Shows a counter's new text and tells a screen reader when it changed.
void showCount(QLabel& counter, const QString& text);

} // namespace varko
