#include "DisplayCheck.h"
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
    if (const auto missing = varko::missingDisplay()) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    QApplication app(argc, argv);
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
    // Qt 6.4 tears its Wayland connection down with two reading threads, and now and then one
    // waits forever for the other's read: the window is gone, the process never ends. With the
    // program's own parts gone, nothing is left that the system does not clean up.
    if (varko::onWayland()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
