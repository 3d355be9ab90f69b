#include "MessageBoxFit.h"

#include "ImposedSize.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace varko {

namespace {

// Title bars centre their title and keep an icon and three buttons on a side, so each side
// needs this much room besides the text (openbox, xfwm4, metacity and Qt's own Wayland bar).
constexpr int kTitleBarSide = 100;

// QMessageBox fixes its size again whenever it is shown or its layout asks; lifting the limits
// must come after each time.
class ImposedSizeOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
            auto* box = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                box, [box] { letWindowSystemImposeSize(*box); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int titleBarWidth(const QString& title) {
    // Window managers draw titles bold, and Qt's Wayland bar draws them at 14 px.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pixelSize() < 14) {
        font.setPixelSize(qMax(14, QFontMetrics(font).height()));
    }
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleBarSide;
}

void fitToDesktop(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // A row of its own under everything: a strut as wide as the title bar needs.
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
        grid->setAlignment(Qt::AlignCenter);
    }
    box.installEventFilter(new ImposedSizeOnShow(&box));
}

} // namespace varko
