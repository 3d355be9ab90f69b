#include "EventLoopEnd.h"
#include "Form1.h"
#include "Game.h"
#include "MessageBoxDialog.h"
#include "RandomSource.h"
#include "SystemBeep.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    varko::FixedSeedRandom random;
    varko::SystemBeep beep;
    varko::MessageBoxDialog messageBox;
    varko::EventLoopEnd endProgram;
    varko::Game game(random, beep);
    varko::Form1 window(game, messageBox, endProgram,
                        {.contactEmail = VARKO_CONTACT_EMAIL,
                         .decimalSeparator = QLocale::system().decimalPoint().toStdString()});
    window.show();
    return QApplication::exec();
}
