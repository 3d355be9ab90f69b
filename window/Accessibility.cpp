#include "Accessibility.h"

#include "CounterLabel.h"
#include "GaugeBar.h"
#include "PlayAreaWindow.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <deque>
#include <limits>
#include <utility>

namespace varko {

namespace {

// The role and the value of a reading: a counter (a label whose number is its value) or the
// gauge (a progress bar whose value is the percentage of a full magazine). Each also reads as
// a text, its name: a review of the screen reads a progress bar that has no text as its role
// and value alone ("progress bar 75 percent", Orca 43), without its heading, and the name of
// an object without text as it was when the review began.
class AccessibleReading : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
public:
    AccessibleReading(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface) {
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

    // The text: the name on one line, read only, drawn over the whole reading. A review of the
    // screen (Orca 43) keeps the offsets it found when it began and rereads the characters
    // between them: a text that grew would be read cut short ("Scores 1" for 12). So the text
    // is as wide as the widest reading, the name padded with spaces.
    QString text(int startOffset, int endOffset) const override {
        return reviewText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(reviewText().size()); }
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
    QString reviewText() const {
        const qsizetype widestAmount = isGauge() ? QStringLiteral("100 percent").size()
                                                 : std::numeric_limits<qint64>::digits10 + 1;
        const qsizetype width =
            QAccessibleWidget::text(QAccessible::Name).size() + 1 + widestAmount;
        return text(QAccessible::Name).leftJustified(width);
    }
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
    explicit AccessibleWindowPart(PlayAreaWindow* window) : window_(window) {}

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
    const PlayAreaWindow& gameWindow() const { return *window_; }

private:
    QPointer<PlayAreaWindow> window_;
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

// A piece of news. A reader speaks a notification by its name as soon as it is shown (Orca 43),
// and a label's new text or the new name of an object without focus not at all. Each piece
// is an object of its own with a name that never changes: a reader asks for the name when it
// comes to the event, and by then the game may have newer news. It is never drawn.
class AccessibleAnnouncement : public AccessibleWindowPart {
public:
    AccessibleAnnouncement(PlayAreaWindow* window, QString news)
        : AccessibleWindowPart(window), news_(std::move(news)) {}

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
// latest pieces of its news, oldest first. Qt's own hit test goes through these children.
class AccessibleGameWindow : public QAccessibleWidget {
public:
    explicit AccessibleGameWindow(PlayAreaWindow* window)
        : QAccessibleWidget(window, QAccessible::Window),
          playArea_(QAccessible::registerAccessibleInterface(new AccessiblePlayArea(window))) {}
    ~AccessibleGameWindow() override {
        QAccessible::deleteAccessibleInterface(playArea_);
        for (const QAccessible::Id news : news_) {
            QAccessible::deleteAccessibleInterface(news);
        }
    }
    AccessibleGameWindow(const AccessibleGameWindow&) = delete;
    AccessibleGameWindow& operator=(const AccessibleGameWindow&) = delete;

    int childCount() const override { return 1 + widgetCount() + int(news_.size()); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return playArea();
        }
        if (index > widgetCount() && index < childCount()) {
            return QAccessible::accessibleInterface(news_[std::size_t(index - 1 - widgetCount())]);
        }
        return QAccessibleWidget::child(index - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == playArea()) {
            return 0;
        }
        for (std::size_t i = 0; i < news_.size(); ++i) {
            if (child == QAccessible::accessibleInterface(news_[i])) {
                return 1 + widgetCount() + int(i);
            }
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? index : index + 1;
    }

    void announce(const QString& news) {
        auto* announcement =
            new AccessibleAnnouncement(static_cast<PlayAreaWindow*>(widget()), news);
        news_.push_back(QAccessible::registerAccessibleInterface(announcement));
        // A reader may come to an event a while after it was sent; older news it no longer
        // finds, and skips.
        if (news_.size() > kKeptNews) {
            QAccessible::deleteAccessibleInterface(news_.front());
            news_.pop_front();
        }
        QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    static constexpr std::size_t kKeptNews = 16;

    int widgetCount() const { return QAccessibleWidget::childCount(); }
    QAccessibleInterface* playArea() const { return QAccessible::accessibleInterface(playArea_); }

    QAccessible::Id playArea_;
    std::deque<QAccessible::Id> news_;
};

// Qt asks with the name of each class of the object in turn, most derived first: the first ask
// already finds the game's own types.
QAccessibleInterface* createInterface(const QString& /*className*/, QObject* object) {
    if (auto* window = qobject_cast<PlayAreaWindow*>(object)) {
        return new AccessibleGameWindow(window);
    }
    if (auto* gauge = qobject_cast<GaugeBar*>(object)) {
        return new AccessibleReading(gauge, QAccessible::ProgressBar);
    }
    if (auto* counter = qobject_cast<CounterLabel*>(object)) {
        return new AccessibleReading(counter, QAccessible::StaticText);
    }
    return nullptr;
}

AccessibleGameWindow* accessibleWindow(QWidget& window) {
    return dynamic_cast<AccessibleGameWindow*>(QAccessible::queryAccessibleInterface(&window));
}

// How many holders of the interfaces are alive: Qt keeps one list of factories for the whole
// application, and a window that goes must not take them from another still shown.
int holders = 0;

} // namespace

AccessibleInterfaces::AccessibleInterfaces() {
    if (holders++ == 0) {
        QAccessible::installFactory(createInterface);
    }
}

AccessibleInterfaces::~AccessibleInterfaces() {
    if (--holders == 0) {
        QAccessible::removeFactory(createInterface);
    }
}

void tellValueChanged(QWidget& widget) {
    // Without a screen reader Qt need not build any interface, nor load its plugins.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&widget);
    if (reading == nullptr || reading->valueInterface() == nullptr) {
        return;
    }
    // A reader speaks a progress bar's new value by itself, as a bare percentage, on top of the
    // news (Orca 43: "75 percent", at the first change and on the return to 100): the gauge's
    // change is told by the news alone.
    if (reading->role() != QAccessible::ProgressBar) {
        QAccessibleValueChangeEvent event(&widget, reading->valueInterface()->currentValue());
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent renamed(&widget, QAccessible::NameChanged); // the name holds the amount
    QAccessible::updateAccessibility(&renamed);
}

void tellNews(QWidget& window, const QString& news) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (AccessibleGameWindow* accessible = accessibleWindow(window)) {
        accessible->announce(news);
    }
}

} // namespace varko
