#include "MessageBoxDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace varko;

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    // The real box: modal, over its window, titled, the prompt as plain text with its line feeds,
    // no icon, one OK button; show() returns once it is dismissed.
    void showsAModalPlainTextBoxWithOneOkButton() {
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QStringList buttons;
        bool modal = false;
        QWidget* parent = nullptr;
        QPoint centre;
        QWidget window;
        window.setGeometry(300, 200, 448, 402);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Another window has the focus: the box must still go to its own one.
        QWidget other;
        other.setGeometry(800, 500, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            modal = box->isModal();
            parent = box->parentWidget();
            centre = box->frameGeometry().center();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        showMessageBoxDialog(window, "line one\n<b>line</b> two", "About");
        QCOMPARE(title, QStringLiteral("About"));
        QCOMPARE(text, QStringLiteral("line one\n<b>line</b> two"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{"OK"});
        QVERIFY(modal);
        // It belongs to its window and stands over it, wherever the window is.
        QCOMPARE(parent, &window);
        QVERIFY2(window.frameGeometry().contains(centre), qPrintable(QString::number(centre.x())));
    }

    // Each box is wide enough for its whole title in the desktop's bold title font, with room
    // for an icon and three buttons on either side of a centred title.
    void eachBoxIsWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("Good luck") << "Good luck"
                                   << "No shots fired yet";
        QTest::newRow("About") << "About"
                               << "Varko\nplayer@example.org";
        QTest::newRow("Bye bye") << "Bye bye"
                                 << "See you again !";
    }
    void eachBoxIsWideEnoughForItsTitle() {
        QFETCH(QString, title);
        QFETCH(QString, prompt);
        int width = 0;
        QMargins margins;
        QStringList buttons;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            width = box->width();
            margins = box->layout()->contentsMargins();
            text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        QWidget owner;
        showMessageBoxDialog(owner, prompt.toStdString(), title.toStdString());
        // Title bars draw the title bold, Qt's Wayland bar at 14 px at least, and keep 100 px
        // on either side of it for an icon and three buttons: that much within the box's
        // margins.
        QFont bold = QApplication::font();
        bold.setBold(true);
        if (bold.pixelSize() < 14) {
            bold.setPixelSize(qMax(14, QFontMetrics(bold).height()));
        }
        const int needed = QFontMetrics(bold).horizontalAdvance(title) + 2 * 100 + margins.left() +
                           margins.right();
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
        QCOMPARE(text, prompt);
        QCOMPARE(buttons, QStringList{"OK"});
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
