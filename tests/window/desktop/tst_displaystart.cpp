/*
 * Starts a real Qt application through startOnDisplay for each row and checks which platform
 * plugin it loaded. The test main creates no application of its own, since only one may exist at a
 * time and the function under test has to make it.
 */
#include "DisplayStart.h"

#include <QtTest>

using namespace varko;

class TestDisplayStart : public QObject {
    Q_OBJECT

private slots:
    // The window systems the check left reach Qt as its argument, and the environment stays as
    // the player set it; a -platform the player gives still has the last word.
    void givesQtTheWindowSystemsLeft_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platforms");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the ones left") << QStringList{"game"} << "minimal"
                                       << "minimal";
        QTest::newRow("the player's own -platform")
            << QStringList{"game", "-platform", "offscreen"} << "minimal"
            << "offscreen";
        QTest::newRow("none left out") << QStringList{"game"} << ""
                                       << "offscreen";
    }
    void givesQtTheWindowSystemsLeft() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platforms);
        QFETCH(QString, expected);
        // The first name does not exist, so Qt left to the environment falls through to offscreen;
        // getting "minimal" instead proves that the choice overrode it.
        const QByteArray environment = "nosuchplatform;offscreen";
        qputenv("QT_QPA_PLATFORM", environment);
        DisplayChoice choice;
        if (!platforms.isEmpty()) {
            choice.platforms = platforms.toStdString();
        }
        std::vector<QByteArray> words;
        std::vector<char*> argv;
        for (const QString& argument : arguments) {
            words.push_back(argument.toUtf8());
        }
        // Pointers are taken once `words` has stopped growing; it owns the bytes and must outlive
        // their use through argv.
        for (QByteArray& word : words) {
            argv.push_back(word.data());
        }
        // Ends argv with a null as main's is, and is not counted in the argument count.
        argv.push_back(nullptr);

        const auto application =
            startOnDisplay(choice, static_cast<int>(words.size()), argv.data());
        QVERIFY(application != nullptr);
        QCOMPARE(QGuiApplication::platformName(), expected);
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), environment);
        // Qt removes the -platform option and its value as it reads them, so just the program name
        // is left in each row.
        QCOMPARE(QCoreApplication::arguments(), QStringList{"game"});
    }
};

QTEST_APPLESS_MAIN(TestDisplayStart)
#include "tst_displaystart.moc"
