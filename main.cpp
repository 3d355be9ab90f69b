#include "DisplayCheck.h"
#include "EventLoopEnd.h"
#include "Form1.h"
#include "Game.h"
#include "MessageBoxDialog.h"
#include "RandomSource.h"
#include "SystemBeep.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (const auto missing = varko::missingDisplay()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varko"));
    QApplication::setApplicationVersion(QStringLiteral(VARKO_VERSION));
    // Lets Wayland shells and task bars match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARKO_APP_ID));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icon/varko-16.png"));
    icon.addFile(QStringLiteral(":/icon/varko-32.png"));
    QApplication::setWindowIcon(icon);

    varko::FixedSeedRandom random;
    varko::SystemBeep beep;
    varko::MessageBoxDialog messageBox;
    varko::EventLoopEnd endProgram;
    varko::Game game(random, beep);
    varko::Form1 window(game, messageBox, endProgram,
                        {.contactEmail = VARKO_CONTACT_EMAIL,
                         .decimalSeparator = QLocale::system().decimalPoint().toStdString()});
    messageBox.setWindow(&window);
    window.show();
    return QApplication::exec();
}
