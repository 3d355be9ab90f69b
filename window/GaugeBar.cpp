#include "GaugeBar.h"

#include <QPainter>

namespace varko {

GaugeBar::GaugeBar(QWidget* parent) : QWidget(parent) {}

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
    painter.fillRect(QRectF(0, 0, barWidth_, height()), QColor(0, 0, 255));
}

} // namespace varko
