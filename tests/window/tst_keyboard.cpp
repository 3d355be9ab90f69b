#include "LoadedWindow.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace varko;

// The game window's keyboard: the desktop's keys on its buttons and the focus cue.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    // Alt+E, and Space while the focus still rests on it, press Exit: two boxes, then the end.
    void exitIsReachedFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier);
        QTest::newRow("Space on the focused button") << int(Qt::Key_Space) << 0;
        QTest::newRow("Return on the focused button") << int(Qt::Key_Return) << 0;
        QTest::newRow("Enter on the focused button")
            << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void exitIsReachedFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        LoadedWindow window;
        auto* exit = window.control<QPushButton>("Command1");
        QTRY_COMPARE(QApplication::focusWidget(), exit);
        QSignalSpy clicked(exit, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(window.log.events, (std::vector<std::string>{"box About", "box Bye bye", "end"}));
    }

    // With a modifier held, Return, Enter and Space press nothing, neither the focused button
    // nor another one: each is the desktop's binding, not the game's.
    void aKeyWithAModifierPressesNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const std::pair<const char*, int> keys[] = {
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
        const std::pair<const char*, int> held[] = {{"Ctrl", Qt::ControlModifier},
                                                    {"Alt", Qt::AltModifier},
                                                    {"Shift", Qt::ShiftModifier},
                                                    {"Super", Qt::MetaModifier}};
        for (const auto& [keyName, key] : keys) {
            for (const auto& [modifierName, modifier] : held) {
                // Enter is the keypad's key: it carries the keypad modifier besides.
                const int keypad = key == Qt::Key_Enter ? int(Qt::KeypadModifier) : 0;
                QTest::addRow("%s+%s", modifierName, keyName) << key << (modifier | keypad);
            }
        }
    }
    void aKeyWithAModifierPressesNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        LoadedWindow window;
        for (const char* name : {"Command1", "Command2", "Command4"}) {
            auto* button = window.control<QPushButton>(name);
            button->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), button);
            QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QVERIFY2(window.log.events.empty(), name);
            QVERIFY2(!button->isDown(), name);
        }
    }

    // Return acts on the focused button only: no button is the default one that Enter would
    // press from anywhere.
    void returnPressesTheFocusedButtonOnly_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<std::vector<std::string>>("events");
        QTest::newRow("Finish") << "Command2" << std::vector<std::string>{"box Good luck"};
        QTest::newRow("About") << "Command4" << std::vector<std::string>{"box About"};
    }
    void returnPressesTheFocusedButtonOnly() {
        QFETCH(QString, focused);
        QFETCH(std::vector<std::string>, events);
        LoadedWindow window;
        auto* button = window.control<QPushButton>(focused.toLatin1().constData());
        button->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(window.log.events, events);
        for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
            QVERIFY2(!window.control<QPushButton>(name)->isDefault(), name);
        }
    }

    // The focus cue shows on Exit from the first frame, before any key was pressed.
    void focusCueShowsBeforeAnyKeyPress() {
        LoadedWindow window;
        auto* exit = window.control<QPushButton>("Command1");
        QTRY_COMPARE(QApplication::focusWidget(), exit);
        const QImage focused = exit->grab().toImage();
        window.control<QPushButton>("Command2")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!exit->hasFocus());
        QVERIFY(exit->grab().toImage() != focused);
    }

    // Return held down on About opens one box: the key's repeats click nothing.
    void aHeldReturnPressesOnce() {
        LoadedWindow window;
        auto* about = window.control<QPushButton>("Command4");
        about->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), about);
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                            repeat);
            QApplication::sendEvent(about, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(about, &release);
        QCOMPARE(window.log.events, std::vector<std::string>{"box About"});
    }

    // Each time the window becomes active again, the focus cue is back after Qt is done,
    // whatever cleared the window's keyboard-focus flag meanwhile (Qt does on every show).
    void focusCueReturnsWithEachActivation() {
        LoadedWindow window;
        QTRY_VERIFY(window.form.testAttribute(Qt::WA_KeyboardFocusChange));
        window.form.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&window.form, &activate);
        QTRY_VERIFY(window.form.testAttribute(Qt::WA_KeyboardFocusChange));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
