#include "MessageBoxDialog.h"

#include "MessageBoxFit.h"

#include <QMessageBox>

namespace varko {

void showMessageBoxDialog(QWidget& owner, const std::string& prompt, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(prompt), QMessageBox::Ok, &owner);
    // Plain text: a prompt is shown as written, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    fitToDesktop(box);
    box.exec();
}

} // namespace varko
