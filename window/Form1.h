#pragma once

#include "Artwork.h"
#include "Commands.h"
#include "Game.h"
#include "RefreshingMessageBox.h"
#include "TimerClock.h"

#include <QTimer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace varko {

class GaugeBar;

// The game window: lays out the controls, draws the game state and forwards presses and ticks
// to the game. It decides no rule of its own.
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1(Game& game, MessageBox& messageBox, EndProgram& endProgram, Commands::Settings settings,
          QWidget* parent = nullptr);

    static constexpr QRect kPlayArea{0, 0, 448, 328};

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the game's fixed 448 x 402 area stands in the window, which may be larger.
    QRect field() const;
    void buildPanel();
    void wireButtons();
    void TimerShot_Timer();
    // Brings counters, gauge and play area up to date after the game state changed.
    void refresh();

    Game& game_;
    Artwork artwork_;
    QTimer TimerShot;
    TimerClock clock_{TimerShot};
    RefreshingMessageBox messageBox_;
    Commands commands_;

    QGroupBox* frmInfo;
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
