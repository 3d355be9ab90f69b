/*
 * Judges chooseDisplay against a made-up environment and a made-up set of answering sockets, so no
 * row depends on the displays of the machine that runs it. Each row passes through choose(), which
 * wraps both as callbacks, and the returned choice is checked three ways: whether it refuses,
 * which platforms it leaves for Qt, and what its one-line message names. No window system is
 * needed, because the decision is plain data and the test runs without a GUI application.
 */
#include "DisplayCheck.h"

#include <QtTest>
#include <map>
#include <set>

using namespace varko;

using Variables = std::map<std::string, std::string>;
using Sockets = std::set<std::string>;
// Lets the two types travel through the QVariant-based test columns. The aliases are needed
// because the comma in the map's template arguments would split the macro's argument.
Q_DECLARE_METATYPE(Variables)
Q_DECLARE_METATYPE(Sockets)

namespace {

DisplayChoice choose(const Variables& variables, const Sockets& answering) {
    return chooseDisplay(
        [&](const char* name) {
            const auto found = variables.find(name);
            // An unset variable reads as an empty string, so the rows cannot tell unset from set
            // but empty.
            return found == variables.end() ? std::string() : found->second;
        },
        [&](const std::string& path) { return answering.count(path) > 0; });
}

// Joined with a socket name this gives the paths in the Sockets sets: "wayland-1" becomes
// /run/user/7/wayland-1.
const Variables kRuntime{{"XDG_RUNTIME_DIR", "/run/user/7"}};

Variables with(Variables variables, const Variables& more) {
    // insert() keeps keys that already exist, so `more` can add variables but not override one
    // that is already in `variables`.
    variables.insert(more.begin(), more.end());
    return variables;
}

} // namespace

class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    // The window systems Qt would try, each judged before Qt starts: when none can work, one
    // line names what is missing; when some cannot, Qt is given the others alone; when each
    // may work, Qt tries them as it would, and the line for its failure names them all.
    void judgesTheWindowSystems_data() {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<Sockets>("answering");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("platforms"); // what Qt is told to try; empty: its own list
        QTest::addColumn<QStringList>("named"); // in the line of a refusal or a failure

        const Sockets none;
        const Sockets wayland0{"/run/user/7/wayland-0"};
        const Sockets wayland1{"/run/user/7/wayland-1"};
        QTest::newRow("nothing at all") << Variables{} << none << true << QString()
                                        << QStringList{"DISPLAY", "WAYLAND_DISPLAY"};
        // Qt itself tries only X11 then, so a compositor that died leaves nothing to use.
        QTest::newRow("only a stale wayland-0 in the runtime folder")
            << kRuntime << none << true << QString() << QStringList{"DISPLAY", "WAYLAND_DISPLAY"};
        QTest::newRow("an X display, maybe refusing")
            << Variables{{"DISPLAY", ":987"}} << none << false << QString()
            << QStringList{"\":987\"", "DISPLAY"};
        QTest::newRow("a live Wayland display")
            << with(kRuntime, {{"WAYLAND_DISPLAY", "wayland-1"}}) << wayland1 << false << QString()
            << QStringList{"\"wayland-1\"", "WAYLAND_DISPLAY", "DISPLAY"};
        QTest::newRow("a dead Wayland display beside X: X alone, quietly")
            << with(kRuntime, {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}) << none
            << false << QString("xcb") << QStringList{"\"wayland-1\"", "\":0\""};
        QTest::newRow("a live Wayland display beside X: both, Wayland first")
            << with(kRuntime, {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}}) << wayland1
            << false << QString() << QStringList{"\"wayland-1\"", "\":0\""};
        QTest::newRow("a dead Wayland display alone")
            << with(kRuntime, {{"WAYLAND_DISPLAY", "wayland-1"}}) << none << true << QString()
            << QStringList{"\"wayland-1\"", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"};
        // The socket does answer here, but a bare name gives no path without the runtime folder,
        // so the row is still refused.
        QTest::newRow("a Wayland display with no runtime folder")
            << Variables{{"WAYLAND_DISPLAY", "wayland-1"}} << wayland1 << true << QString()
            << QStringList{"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
        QTest::newRow("a Wayland socket by its full path")
            << Variables{{"WAYLAND_DISPLAY", "/run/user/7/wayland-1"}} << wayland1 << false
            << QString() << QStringList{"WAYLAND_DISPLAY"};
        // The session type alone brings in the default socket name: with WAYLAND_DISPLAY unset,
        // wayland-0 is tried. Without the type, the stale wayland-0 row above names only the two
        // display variables.
        QTest::newRow("a Wayland session on the default socket")
            << with(kRuntime, {{"XDG_SESSION_TYPE", "wayland"}}) << wayland0 << false << QString()
            << QStringList{"\"wayland-0\""};
        // X is set but was not asked for, so it does not rescue the choice.
        QTest::newRow("wayland asked for, its socket dead")
            << with(kRuntime, {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}) << none << true
            << QString() << QStringList{"\"wayland-0\"", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
        QTest::newRow("wayland-egl asked for, socket there")
            << with(kRuntime, {{"QT_QPA_PLATFORM", "wayland-egl"}}) << wayland0 << false
            << QString() << QStringList{"\"wayland-0\""};
        QTest::newRow("xcb asked for, only Wayland there")
            << with(kRuntime, {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-1"}})
            << wayland1 << true << QString() << QStringList{"DISPLAY"};
        // The dead wayland entry is dropped and the rest goes to Qt as written, so
        // "wayland;xcb:nograb" becomes "xcb:nograb" with its option intact.
        QTest::newRow("a list, its first dead, with options kept")
            << with(kRuntime, {{"QT_QPA_PLATFORM", "wayland;xcb:nograb"}, {"DISPLAY", ":0"}})
            << none << false << QString("xcb:nograb") << QStringList{"\"wayland-0\"", "\":0\""};
        QTest::newRow("a list, neither there")
            << with(kRuntime, {{"QT_QPA_PLATFORM", "wayland-egl;xcb"}}) << none << true << QString()
            << QStringList{"DISPLAY", "WAYLAND_DISPLAY"};
        QTest::newRow("a platform that needs no display")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << none << false << QString()
            << QStringList{"\"offscreen\"", "QT_QPA_PLATFORM"};
        // An unfamiliar name is not refused, even though nothing answers for it; the verdict is
        // left to Qt, and the failure line names the platform.
        QTest::newRow("a platform Qt may not know")
            << Variables{{"QT_QPA_PLATFORM", "nosuchplatform"}, {"DISPLAY", ":0"}} << none << false
            << QString() << QStringList{"\"nosuchplatform\"", "QT_QPA_PLATFORM"};
    }
    void judgesTheWindowSystems() {
        QFETCH(Variables, variables);
        QFETCH(Sockets, answering);
        QFETCH(bool, refused);
        QFETCH(QString, platforms);
        QFETCH(QStringList, named);
        const DisplayChoice choice = choose(variables, answering);
        QCOMPARE(choice.refusal.has_value(), refused);
        // Folds an absent list into an empty one, so the rows write QString() for "Qt keeps its
        // own list".
        QCOMPARE(QString::fromStdString(choice.platforms.value_or("")), platforms);
        // A refusal is read when there is one, otherwise the line kept ready for Qt's own failure;
        // both must meet the same format.
        const QString line = QString::fromStdString(choice.refusal.value_or(choice.failure));
        QVERIFY2(line.startsWith("varko: "), qPrintable(line));
        QVERIFY(!line.contains(QLatin1Char('\n')));
        // Each word is looked for on its own, so the rows fix what the line mentions but not its
        // order or wording.
        for (const QString& word : named) {
            QVERIFY2(line.contains(word), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
