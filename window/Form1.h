#pragma once

#include "Accessibility.h"
#include "Artwork.h"
#include "Commands.h"
#include "Game.h"
#include "ImposedSize.h"
#include "PlayAreaWindow.h"
#include "ScaledChildren.h"
#include "WindowEdge.h"

#include <QTimer>

class QGroupBox;
class QLabel;
class QPushButton;

namespace varko {

class GaugeBar;

// The game window: lays out the controls, draws the game state, forwards presses and ticks to
// the game and carries out what a button decides. It decides no rule of its own.
class Form1 : public PlayAreaWindow {
    Q_OBJECT

public:
    Form1(Game& game, Commands::Settings settings, WindowEdge edge = {}, QWidget* parent = nullptr);

    // The play area, which every change of the game state repaints; the paint measurement
    // repaints the same rectangle.
    static constexpr QRect kPlayArea{0, 0, 448, 328};
    // Where the play area stands in the window now, which may be larger or smaller than the
    // game.
    QRect playArea() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildPanel();
    void wireButtons();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // The clock first, then the window shows the state the button left, then each box in turn
    // and the end last.
    void carryOut(const Effects& effects);
    void TimerShot_Timer();
    // Brings counters, gauge and play area up to date after the game state changed.
    void refresh();

    // Installed before the constructor builds any control or sets the title, which a screen
    // reader may ask about at once; removed when the window goes.
    AccessibleInterfaces readerInterfaces_;
    Game& game_;
    Artwork artwork_;
    // Where the game's fixed 448 x 402 area stands in the window and at what scale: placed
    // with the panel on every resize, so the two always agree.
    FieldPlacement field_;
    QTimer TimerShot;
    WindowEdge edge_;
    Commands commands_;

    QGroupBox* frmInfo;
    ScaledChildren panelControls_;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lbScore;
    QLabel* lbShot;
    GaugeBar* S1;
};

} // namespace varko
