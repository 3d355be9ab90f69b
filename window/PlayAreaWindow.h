#pragma once

#include <QWidget>

namespace varko {

// A window that paints its play area itself, with no widget for it: what a screen reader is
// told of the game window to name the play area and find it on the screen.
class PlayAreaWindow : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Where the play area stands in the window now.
    virtual QRect playArea() const = 0;
};

} // namespace varko
