#pragma once

class QLabel;
class QString;
class QWidget;

namespace varko {

class GaugeBar;

// What a screen reader is told about the game window: the window is a frame named by its
// title whose first child is the play area, named and described; each counter is named by its
// heading and its number ("Shots 3"), the gauge by its heading and its percentage ("Ready 75
// percent", also its text), each carries its number as its value, and a change of either is
// announced; the gauge's change is also shown as a notification under the gauge's name.

// Installs the interfaces for the whole program. The program does it before it builds the
// window: a screen reader may ask about the window as soon as it has its title.
struct AccessibleInterfaces {
    AccessibleInterfaces();
};

// A reading of the panel and the heading that names it for a screen reader.
struct Reading {
    QWidget& widget;
    const QLabel& heading;
};
struct PanelReadings {
    Reading gauge;
    Reading score;
    Reading shots;
};
void describeForScreenReaders(const PanelReadings& readings);

// The one way the panel's readings change: each shows its new value and tells a screen reader
// when it changed.
void showCount(QLabel& counter, const QString& text);
void showGauge(GaugeBar& gauge, float width);

} // namespace varko
