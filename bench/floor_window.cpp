// The floor: the least a Qt Widgets program costs that opens one plain window of the game's
// size. Every whole-program figure of the game is compared with this one. Two variants serve as
// second references:
//   --text     the text floor: the window also shows one label and one push button, which is
//              what brings in the font system (fontconfig, FreeType, HarfBuzz and Qt's font
//              database) and the style's drawing of a control, as the game's panel needs them:
//              start-up and memory;
//   --animate  the play area's rectangle is repainted every 50 ms by a precise timer, as the
//              game's clock does, with nothing drawn but the background: running CPU.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {

constexpr QRect kPlayArea{0, 0, 448, 328};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(448, 402);
    const auto option = [&](const char* name) {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], name) == 0) {
                return true;
            }
        }
        return false;
    };
    if (option("--text")) {
        (new QLabel(QStringLiteral("Floor"), &window))->move(8, 8);
        auto* button = new QPushButton(QStringLiteral("&Start"), &window);
        button->setGeometry(320, 344, 81, 25);
    }
    QTimer frames;
    if (option("--animate")) {
        frames.setInterval(50);
        frames.setTimerType(Qt::PreciseTimer);
        QObject::connect(&frames, &QTimer::timeout, [&] { window.update(kPlayArea); });
        frames.start();
    }
    window.show();
    return QApplication::exec();
}
