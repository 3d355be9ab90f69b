#pragma once

#include <QLabel>

namespace varko {

// A counter of the panel: a label of its own class, so that the screen-reader interface made
// for it (see Accessibility.h) is a reading with a value, not a plain label's.
class CounterLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

} // namespace varko
