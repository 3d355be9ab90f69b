#pragma once

#include <QWidget>

namespace varko {

// The ammunition gauge: a blue bar anchored at its left end whose width may be fractional.
// The widget keeps the full laid-out size; only the painted bar changes.
class GaugeBar : public QWidget {
    Q_OBJECT

public:
    explicit GaugeBar(QWidget* parent = nullptr);

    void setBarWidth(float width);
    float barWidth() const { return barWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float barWidth_ = 0;
};

} // namespace varko
