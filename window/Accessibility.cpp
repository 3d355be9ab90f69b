#include "Accessibility.h"

#include "GaugeBar.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <limits>

namespace varko {

namespace {

// The role and the value of a reading: a counter (a label whose number is its value) or the
// gauge (a progress bar whose value is the percentage of a full magazine).
class AccessibleReading : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleReading(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return currentValue().toString();
        }
        // A reader speaks a label by its name, never its value: a counter's name holds both what
        // it counts and its number.
        if (type == QAccessible::Name && !isGauge()) {
            return QAccessibleWidget::text(type) + QLatin1Char(' ') +
                   static_cast<const QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override {
        if (const auto* gauge = qobject_cast<const GaugeBar*>(widget())) {
            return gauge->width() > 0 ? qRound(100 * gauge->barWidth() / gauge->width()) : 0;
        }
        return static_cast<const QLabel*>(widget())->text().toLongLong(); // counters are 64-bit
    }
    void setCurrentValue(const QVariant& /*value*/) override {} // read only
    QVariant maximumValue() const override {
        return isGauge() ? qint64(100) : std::numeric_limits<qint64>::max();
    }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool isGauge() const { return qobject_cast<const GaugeBar*>(widget()) != nullptr; }
};

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("varko::Form1")) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String("varko::GaugeBar")) {
        return new AccessibleReading(widget, QAccessible::ProgressBar);
    }
    if (className == QLatin1String("varko::CounterLabel")) {
        return new AccessibleReading(widget, QAccessible::StaticText);
    }
    return nullptr;
}

void announceValue(QWidget& widget) {
    // Without a screen reader Qt need not build any interface, nor load its plugins.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&widget);
    if (reading == nullptr || reading->valueInterface() == nullptr) {
        return;
    }
    QAccessibleValueChangeEvent event(&widget, reading->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
    if (qobject_cast<const GaugeBar*>(&widget) == nullptr) { // a counter's name holds its number
        QAccessibleEvent renamed(&widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

} // namespace

AccessibleInterfaces::AccessibleInterfaces() {
    QAccessible::installFactory(createInterface);
}

void describeForScreenReaders(const PanelReadings& readings) {
    for (const Reading& reading : {readings.gauge, readings.score, readings.shots}) {
        reading.widget.setAccessibleName(reading.heading.text());
    }
}

void showCount(QLabel& counter, const QString& text) {
    if (counter.text() == text) {
        return;
    }
    counter.setText(text);
    announceValue(counter);
}

void showGauge(GaugeBar& gauge, float width) {
    if (gauge.barWidth() == width) {
        return;
    }
    gauge.setBarWidth(width);
    announceValue(gauge);
}

} // namespace varko
