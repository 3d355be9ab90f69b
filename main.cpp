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

#ifdef __EMSCRIPTEN__
#include "BrowserPage.h"
#endif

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

    int status = 0;
    {
        varko::Program program;
#ifdef __EMSCRIPTEN__
        varko::showInPage(program.window());
#else
        program.window().show();
#endif
        status = QApplication::exec();
    }
    if (varko::onWayland()) {
        // Qt 6.4's Wayland plugin may deadlock while it stops its event threads in QApplication's
        // destructor: a read the main thread prepared just before is never cancelled, so the
        // other thread waits for it forever and the window closes but the process never ends.
        // With the program's own parts gone, nothing is left that the system does not clean up.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
