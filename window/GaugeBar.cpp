#include "GaugeBar.h"

#include <QPainter>

namespace varko {

GaugeBar::GaugeBar(float fullWidth, QWidget* parent) : QWidget(parent), fullWidth_(fullWidth) {}

void GaugeBar::setBarWidth(float width) {
    if (width == barWidth_) {
        return;
    }
    barWidth_ = width;
    update();
}

void GaugeBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Antialiasing lets the last column show a quarter pixel as partial coverage.
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal shown = fullWidth_ > 0 ? barWidth_ * width() / fullWidth_ : 0;
    painter.fillRect(QRectF(0, 0, shown, height()), QColor(0, 0, 255));
}

} // namespace varko
