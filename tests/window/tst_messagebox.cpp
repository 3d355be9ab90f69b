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
    // The real box: modal, titled, the prompt as plain text with its line feeds, no icon,
    // one OK button; show() returns once it is dismissed.
    void showsAModalPlainTextBoxWithOneOkButton() {
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QStringList buttons;
        bool modal = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            modal = box->isModal();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            box->button(QMessageBox::Ok)->click();
        });
        MessageBoxDialog().show("line one\n<b>line</b> two", "About");
        QCOMPARE(title, QStringLiteral("About"));
        QCOMPARE(text, QStringLiteral("line one\n<b>line</b> two"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QStringList{"OK"});
        QVERIFY(modal);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
