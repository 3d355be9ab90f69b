#pragma once

#include <QLabel>

namespace varko {

// A counter of the panel: a label of its own type, so that a screen reader is given a reading
// with a value for it (see Accessibility.h), not a plain label.
class CounterLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

} // namespace varko
