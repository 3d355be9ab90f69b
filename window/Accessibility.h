#pragma once

#include <initializer_list>

class QLabel;
class QString;
class QWidget;

namespace varko {

class GaugeBar;

// What a screen reader is told about the game window: the window is a frame named by its
// title whose first child is the play area, named and described; each counter is named by its
// heading and its number ("Shots 3"), the gauge by its heading and its percentage ("Ready 75
// percent"), and each carries its number as its value and its name as its text. What changes
// is told as news: a notification that a reader speaks at once.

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

// The one way the panel's readings change: each shows its new value and says whether it
// changed; a reader learns of it through the news (tellChanges).
bool showCount(QLabel& counter, const QString& text);
bool showGauge(GaugeBar& gauge, float width);

// Tells a reader, as one piece of news, the readings that changed, each by its name ("Scores 1,
// Ready 100 percent"), so that no part cuts another off. Nothing changed, nothing is told.
void tellChanges(QWidget& window, std::initializer_list<QWidget*> changed);

// Tells a reader news of the game window that no reading shows.
void tellNews(QWidget& window, const QString& news);

} // namespace varko
