#include "DisplayStart.h"
#include "EmbeddedPng.h"
#include "Program.h"
#include "WaylandPlatform.h"
#ifdef _WIN32
#include "BundledFont.h"
#endif

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const auto app = varko::startOnDisplay(argc, argv);
    if (!app) {
        return 1;
    }
#ifdef _WIN32
    varko::useBundledFont();
#endif
    QApplication::setApplicationName(QStringLiteral("Varko"));
    QApplication::setApplicationVersion(QStringLiteral(VARKO_VERSION));
    // Lets Wayland shells and task bars match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VARKO_APP_ID));
    QIcon icon;
    icon.addPixmap(varko::embeddedPng(QStringLiteral(":/icon/varko-16.png")));
    icon.addPixmap(varko::embeddedPng(QStringLiteral(":/icon/varko-32.png")));
    QApplication::setWindowIcon(icon);

    varko::Program program;
    program.window().show();
    const int status = QApplication::exec();
    if (varko::onWayland()) {
        // Qt 6.4's Wayland plugin may deadlock while it stops its event threads in QApplication's
        // destructor: a read the main thread prepared just before is never cancelled, so the
        // other thread waits for it forever and the window closes but the process never ends.
        // Nothing is left to save; ending here closes the connection all the same.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
