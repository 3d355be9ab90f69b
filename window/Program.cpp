#include "Program.h"

#include <QLocale>

namespace varko {

Commands::Settings desktopSettings() {
    // The default locale is the system's unless the program chose another.
    return {.contactEmail = VARKO_CONTACT_EMAIL,
            .decimalSeparator = QLocale().decimalPoint().toStdString()};
}

} // namespace varko
