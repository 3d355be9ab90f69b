#pragma once

#include <QWidget>

namespace varko {

// The ammunition gauge: a blue bar anchored at its left end whose width may be fractional.
// Widths are the game's, of a full bar `fullWidth` wide; the widget keeps the full laid-out
// size, which may be shown at a scale, and only the painted bar changes.
class GaugeBar : public QWidget {
    Q_OBJECT

public:
    explicit GaugeBar(float fullWidth, QWidget* parent = nullptr);

    void setBarWidth(float width);
    float barWidth() const { return barWidth_; }
    float fullWidth() const { return fullWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float fullWidth_;
    float barWidth_ = 0;
};

} // namespace varko
