/*
 * Changes a reading's widget and announces it only when the new value differs from the shown one,
 * returning whether it did. A caller can then hand the changed widgets to tellChanges, which joins
 * their accessible names into one message.
 */
#include "PanelReadings.h"

#include "Accessibility.h"
#include "GaugeBar.h"

#include <QAccessible>
#include <QLabel>
#include <QStringList>

namespace varko {

void describeForScreenReaders(const PanelReadings& readings) {
    for (const Reading& reading : {readings.gauge, readings.score, readings.shots}) {
        reading.widget.setAccessibleName(reading.heading.text());
    }
}

bool showCount(QLabel& counter, const QString& text) {
    if (counter.text() == text) {
        return false;
    }
    counter.setText(text);
    tellValueChanged(counter);
    return true;
}

bool showGauge(GaugeBar& gauge, float width) {
    if (gauge.barWidth() == width) {
        return false;
    }
    // The width is set before the news goes out, so a reader that asks the gauge in answer gets
    // the new value.
    gauge.setBarWidth(width);
    tellValueChanged(gauge);
    return true;
}

void tellChanges(QWidget& window, std::initializer_list<QWidget*> changed) {
    // Without a screen reader Qt need not build any interface, nor load its plugins.
    if (!QAccessible::isActive()) {
        return;
    }
    QStringList names;
    for (QWidget* reading : changed) {
        // Null entries are skipped, so a caller may pass null for a reading that stayed the same.
        if (reading != nullptr) {
            names << QAccessible::queryAccessibleInterface(reading)->text(QAccessible::Name);
        }
    }
    if (!names.isEmpty()) {
        tellNews(window, names.join(QStringLiteral(", ")));
    }
}

} // namespace varko
