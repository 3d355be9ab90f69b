#include "Accessibility.h"

#include "Form1.h"
#include "GaugeBar.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <limits>

namespace varko {

namespace {

// The role and the value of a reading: a counter (a label whose number is its value) or the
// gauge (a progress bar whose value is the percentage of a full magazine). The gauge also
// reads as a text, its name: a review of the screen reads a progress bar that has no text as
// its role and value alone ("progress bar 75 percent", Orca 43), without its heading.
class AccessibleReading : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
public:
    AccessibleReading(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface && isGauge()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return currentValue().toString();
        }
        // A reader speaks a label by its name, never its value, and a progress bar's change as a
        // bare percentage: each name holds both what it reads and its amount.
        if (type == QAccessible::Name) {
            return QAccessibleWidget::text(type) + QLatin1Char(' ') + amount();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override {
        if (const auto* gauge = qobject_cast<const GaugeBar*>(widget())) {
            return gauge->fullWidth() > 0 ? qRound(100 * gauge->barWidth() / gauge->fullWidth())
                                          : 0;
        }
        return static_cast<const QLabel*>(widget())->text().toLongLong(); // counters are 64-bit
    }
    void setCurrentValue(const QVariant& /*value*/) override {} // read only
    QVariant maximumValue() const override {
        return isGauge() ? qint64(100) : std::numeric_limits<qint64>::max();
    }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // The text: one line, read only, drawn over the whole gauge.
    QString text(int startOffset, int endOffset) const override {
        return text(QAccessible::Name).mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(text(QAccessible::Name).size()); }
    QRect characterRect(int /*offset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& point) const override {
        return rect().contains(point) ? 0 : -1;
    }
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    bool isGauge() const { return qobject_cast<const GaugeBar*>(widget()) != nullptr; }
    QString amount() const {
        if (isGauge()) {
            return QStringLiteral("%1 percent").arg(currentValue().toInt());
        }
        return static_cast<const QLabel*>(widget())->text();
    }
};

// A child of the game window that has no widget of its own and no children: the window keeps
// it, and it stands in the window's tree for something the window draws or tells.
class AccessibleWindowPart : public QAccessibleInterface {
public:
    explicit AccessibleWindowPart(Form1* window) : window_(window) {}

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_->windowHandle(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}

protected:
    const Form1& gameWindow() const { return *window_; }

private:
    QPointer<Form1> window_;
};

// The play area is painted by the window itself, so it has no widget of its own: this object
// stands for it, so that a reader names and describes it instead of passing over it silently.
class AccessiblePlayArea : public AccessibleWindowPart {
public:
    using AccessibleWindowPart::AccessibleWindowPart;

    QString text(QAccessible::Text type) const override {
        switch (type) {
        case QAccessible::Name:
            return QStringLiteral("Play area");
        case QAccessible::Description:
            return QStringLiteral("Targets fly across eight lanes. Press a mouse button here to "
                                  "fire at them; up to four bullets fly at once. Start sets the "
                                  "targets moving.");
        default:
            return {};
        }
    }
    QRect rect() const override {
        const QRect area = gameWindow().playArea().intersected(gameWindow().rect());
        return {gameWindow().mapToGlobal(area.topLeft()), area.size()};
    }
    // A canvas: drawn into and trapping presses, which is what the play area does.
    QAccessible::Role role() const override { return QAccessible::Canvas; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !gameWindow().isVisible();
        return state;
    }
};

// A reader speaks a progress bar's change as a bare percentage, and the new name of an object
// that has no focus not at all (Orca 43); a notification it speaks by its name as soon as it is
// shown. This one is never drawn: it is shown to a reader each time it has news to tell.
class AccessibleAnnouncement : public AccessibleWindowPart {
public:
    using AccessibleWindowPart::AccessibleWindowPart;

    void announce(const QString& news) {
        news_ = news;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? news_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Never on the screen, so that a review of the screen does not read it twice.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

private:
    QString news_;
};

// The game window: a frame whose first child is its play area, then the panel, and last the
// announcement of its news. Qt's own hit test goes through these children.
class AccessibleGameWindow : public QAccessibleWidget {
public:
    explicit AccessibleGameWindow(Form1* window)
        : QAccessibleWidget(window, QAccessible::Window),
          playArea_(QAccessible::registerAccessibleInterface(new AccessiblePlayArea(window))),
          announcement_(
              QAccessible::registerAccessibleInterface(new AccessibleAnnouncement(window))) {}
    ~AccessibleGameWindow() override {
        QAccessible::deleteAccessibleInterface(playArea_);
        QAccessible::deleteAccessibleInterface(announcement_);
    }
    AccessibleGameWindow(const AccessibleGameWindow&) = delete;
    AccessibleGameWindow& operator=(const AccessibleGameWindow&) = delete;

    int childCount() const override { return QAccessibleWidget::childCount() + 2; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return playArea();
        }
        if (index == childCount() - 1) {
            return announcement();
        }
        return QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == playArea()) {
            return 0;
        }
        if (child == announcement()) {
            return childCount() - 1;
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? index : index + 1;
    }

    void announce(const QString& news) {
        static_cast<AccessibleAnnouncement*>(announcement())->announce(news);
    }

private:
    QAccessibleInterface* playArea() const { return QAccessible::accessibleInterface(playArea_); }
    QAccessibleInterface* announcement() const {
        return QAccessible::accessibleInterface(announcement_);
    }

    QAccessible::Id playArea_;
    QAccessible::Id announcement_;
};

QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* window = qobject_cast<Form1*>(widget)) {
        return new AccessibleGameWindow(window);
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
    QAccessibleEvent renamed(&widget, QAccessible::NameChanged); // the name holds the amount
    QAccessible::updateAccessibility(&renamed);
}

// The gauge's change told as news: its heading and amount, as it is named.
void announceGauge(GaugeBar& gauge) {
    if (!QAccessible::isActive()) {
        return;
    }
    auto* window =
        dynamic_cast<AccessibleGameWindow*>(QAccessible::queryAccessibleInterface(gauge.window()));
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&gauge);
    if (window != nullptr && reading != nullptr) {
        window->announce(reading->text(QAccessible::Name));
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
    announceGauge(gauge);
}

} // namespace varko
