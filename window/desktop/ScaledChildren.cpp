#include "ScaledChildren.h"

#include "ImposedSize.h"

#include <QFont>
#include <algorithm>

namespace varko {

void ScaledChildren::record(QWidget& parent) {
    parent_ = &parent;
    children_.clear();
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        children_.emplace_back(child, child->geometry());
    }
}

void ScaledChildren::show(qreal scale) {
    if (parent_ == nullptr || scale == scale_) {
        return;
    }
    scale_ = scale;
    for (const auto& [child, geometry] : children_) {
        child->setGeometry(scaledRect(geometry, scale));
    }
    if (scale == 1) {
        parent_->setFont(QFont()); // inherits the window's font again, and its later changes
        return;
    }
    // From the font the parent would inherit, not its own, so that shrinking never compounds.
    QFont font = parent_->parentWidget() != nullptr ? parent_->parentWidget()->font() : QFont();
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    }
    parent_->setFont(font);
}

} // namespace varko
