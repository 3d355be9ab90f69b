#include "DesktopKeyboard.h"

#include "ReapplyAfterQt.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPushButton>

namespace varko {

namespace {

class ReturnPressesButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // With a screen reader the keypad is the reader's (flat review, "where am I" on Enter).
        // Qt hands the reader each key and, when no answer comes within 100 ms, gives it to the
        // game anyway: a busy reader's Enter pressed the focused button (Exit, then the OK of
        // each box, and the game ended), its arrows moved the focus.
        if (key->modifiers().testFlag(Qt::KeypadModifier) && QAccessible::isActive()) {
            return true;
        }
        const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!isReturn && key->key() != Qt::Key_Space) {
            return false;
        }
        // Enter on the keypad carries the keypad modifier and nothing else. With any other
        // modifier held, neither key presses the button: Ctrl, Alt, Shift or Super with Return
        // or Space belong to the desktop's own bindings, never to the button in focus.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return true;
        }
        if (!isReturn) { // the button's own Space, which clicks on release
            return false;
        }
        // A held key repeats; one press is one click.
        if (!key->isAutoRepeat()) {
            static_cast<QPushButton*>(watched)->click();
        }
        return true;
    }
};

} // namespace

void useDesktopKeyboard(QWidget& window) {
    auto* filter = new ReturnPressesButton(&window);
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(filter);
    }
    // Qt clears the window's keyboard-focus flag as it shows and activates the window; it is
    // set again each time, after Qt is done.
    reapplyAfterQt(window, {QEvent::Show, QEvent::WindowActivate},
                   [&window] { window.setAttribute(Qt::WA_KeyboardFocusChange); });
}

} // namespace varko
