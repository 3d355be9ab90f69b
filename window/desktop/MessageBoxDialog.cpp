#include "MessageBoxDialog.h"

#include "ImposedSize.h"
#include "ReapplyAfterQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace varko {

namespace {

// Title bars centre their title and keep an icon and three buttons on a side, so each side
// needs this much room besides the text (openbox, xfwm4, metacity and Qt's own Wayland bar).
constexpr int kTitleBarSide = 100;

// The width a title bar needs for `title` in the desktop's font with the buttons beside it.
int titleBarWidth(const QString& title) {
    // Window managers draw titles bold, and Qt's Wayland bar draws them at 14 px.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pixelSize() < 14) {
        font.setPixelSize(qMax(14, QFontMetrics(font).height()));
    }
    return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleBarSide;
}

void fitBoxToDesktop(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // A row of its own under everything: a strut as wide as the title bar needs.
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
        grid->setAlignment(Qt::AlignCenter);
    }
    // QMessageBox fixes its size again whenever it is shown or its layout asks.
    reapplyAfterQt(box, {QEvent::Show, QEvent::LayoutRequest},
                   [&box] { letWindowSystemImposeSize(box); });
}

} // namespace

void showMessageBoxDialog(QWidget& owner, const std::string& prompt, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(prompt), QMessageBox::Ok, &owner);
    // Plain text: a prompt is shown as written, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    fitBoxToDesktop(box);
    box.exec();
}

} // namespace varko
