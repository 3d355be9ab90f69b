#pragma once

#include <QRect>
#include <QWidget>
#include <utility>
#include <vector>

namespace varko {

// The children of a widget laid out by hand, kept at their own geometry and shown at a scale:
// their rectangles and the widget's text size follow the scale, so that they stay crisp real
// controls (pressed, focused and read by a screen reader as ever) when the window is shrunk.
class ScaledChildren {
public:
    // Takes the children's geometries now as their own size.
    void record(QWidget& parent);
    // At scale 1 the children return to their own geometry and the text to the window's size.
    void show(qreal scale);

private:
    QWidget* parent_ = nullptr;
    std::vector<std::pair<QWidget*, QRect>> children_;
    qreal scale_ = 1;
};

} // namespace varko
