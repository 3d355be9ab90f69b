#include "DisplayCheck.h"

#include <QtTest>
#include <map>

using namespace varko;

using Variables = std::map<std::string, std::string>;
Q_DECLARE_METATYPE(Variables)

class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    // With no display for the platform Qt would use, one line names what is missing; with
    // one, or on a platform that needs none, nothing stops the start.
    void namesTheMissingDisplay_data() {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<QStringList>("named");
        const QStringList none;
        QTest::newRow("nothing at all")
            << Variables{} << false << QStringList{"DISPLAY", "WAYLAND_DISPLAY"};
        QTest::newRow("an X display") << Variables{{"DISPLAY", ":0"}} << false << none;
        QTest::newRow("a Wayland display")
            << Variables{{"WAYLAND_DISPLAY", "wayland-1"}} << false << none;
        QTest::newRow("Wayland's default socket") << Variables{} << true << none;
        QTest::newRow("xcb asked for, only Wayland there")
            << Variables{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-1"}} << true
            << QStringList{"DISPLAY"};
        QTest::newRow("wayland asked for, only X there")
            << Variables{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}} << false
            << QStringList{"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
        QTest::newRow("wayland-egl asked for, socket there")
            << Variables{{"QT_QPA_PLATFORM", "wayland-egl"}} << true << none;
        QTest::newRow("a list, the second there")
            << Variables{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}} << false << none;
        QTest::newRow("a list, neither there")
            << Variables{{"QT_QPA_PLATFORM", "wayland-egl;xcb"}} << false
            << QStringList{"DISPLAY", "WAYLAND_DISPLAY"};
        QTest::newRow("xcb with options, X there")
            << Variables{{"QT_QPA_PLATFORM", "xcb:nograb"}, {"DISPLAY", ":0"}} << false << none;
        QTest::newRow("offscreen needs none")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << false << none;
    }
    void namesTheMissingDisplay() {
        QFETCH(Variables, variables);
        QFETCH(bool, socket);
        QFETCH(QStringList, named);
        const auto missing = missingDisplay(
            [&](const char* name) {
                const auto found = variables.find(name);
                return found == variables.end() ? std::string() : found->second;
            },
            socket);
        QCOMPARE(missing.has_value(), !named.isEmpty());
        if (missing) {
            const QString line = QString::fromStdString(*missing);
            QVERIFY(!line.contains(QLatin1Char('\n')));
            for (const QString& variable : named) {
                QVERIFY2(line.contains(variable), qPrintable(line));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
