#pragma once

#include <initializer_list>

class QLabel;
class QString;
class QWidget;

namespace varko {

class GaugeBar;

// The readings of the info panel (the two counters and the gauge) and the one way they change:
// each shows its new value and says whether it changed, and a screen reader hears of it.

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

bool showCount(QLabel& counter, const QString& text);
bool showGauge(GaugeBar& gauge, float width);

// Tells a reader, as one piece of news, the readings that changed, each by its name ("Scores 1,
// Ready 100 percent"), so that no part cuts another off. Nothing changed, nothing is told.
void tellChanges(QWidget& window, std::initializer_list<QWidget*> changed);

} // namespace varko
