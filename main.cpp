/*
 * Starts the application, shows the game window and runs the event loop until it ends. Without a
 * display connection it returns 1 before anything else is set up. The loop's status passes through
 * finishProcess to become the exit code.
 */
#include "EmbeddedPng.h"
#include "Platform.h"
#include "Program.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    const auto app = varko::platform::startOnDisplay(argc, argv);
    if (!app) {
        return 1;
    }
    varko::platform::prepareApplication();
    QApplication::setApplicationName(QStringLiteral("Varko"));
    QApplication::setApplicationVersion(QStringLiteral(VARKO_VERSION));
    // Lets Wayland shells and task bars match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARKO_APP_ID));
    QIcon icon;
    icon.addPixmap(varko::embeddedPng(QStringLiteral(":/icon/varko-16.png")));
    icon.addPixmap(varko::embeddedPng(QStringLiteral(":/icon/varko-32.png")));
    QApplication::setWindowIcon(icon);

    int status = 0;
    {
        // The inner scope destroys the program and its window before finishProcess runs, while the
        // application object still exists.
        varko::Program program;
        varko::platform::showWindow(program.window());
        status = QApplication::exec();
    }
    return varko::platform::finishProcess(status);
}
