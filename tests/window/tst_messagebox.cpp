#include "MessageBoxDialog.h"

#include <QApplication>
#include <QLabel>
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
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
