#include "Program.h"

#include "Platform.h"

#include <QLocale>
#include <utility>

namespace varko {

Commands::Settings desktopSettings() {
    // The default locale is the system's unless the program chose another.
    return {.contactEmail = VARKO_CONTACT_EMAIL,
            .decimalSeparator = QLocale().decimalPoint().toStdString()};
}

Program::Program(ProgramParts parts)
    : beep_(parts.beep != nullptr ? nullptr : platform::systemBeep()),
      game_(parts.random != nullptr ? *parts.random : random_,
            parts.beep != nullptr ? *parts.beep : *beep_),
      form_(game_, parts.settings ? std::move(*parts.settings) : desktopSettings(),
            std::move(parts.edge)) {}

} // namespace varko
