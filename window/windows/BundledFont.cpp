/*
 * Registers a font embedded in the program's resources as the application's default, which needs a
 * live QApplication.
 */
#include "BundledFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace varko {

void useBundledFont() {
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSans.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A failed load gives id -1, which has no families.
    if (families.isEmpty()) {
        return;
    }
    QApplication::setFont(QFont(families.first(), 9));
}

} // namespace varko
