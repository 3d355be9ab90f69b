#include "Form1.h"

#include "Conversions.h"
#include "CounterLabel.h"
#include "DesktopWindow.h"
#include "GaugeBar.h"
#include "PanelReadings.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace varko {

namespace {

constexpr QSize kClientSize{448, 402};
constexpr QPoint kOpenedAt{77, 102};
constexpr QRect kPanel{0, 328, 449, 73};
constexpr QColor kPlayAreaGrey{128, 128, 128};
constexpr int kTickMilliseconds = 50;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new Label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A counter: coloured text in a thin sunken border.
QLabel* makeCounter(QWidget* parent, const char* name, QRect geometry, QColor colour) {
    QLabel* label = makeLabel<CounterLabel>(parent, name, QStringLiteral("0"), geometry);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

Form1::Form1(Game& game, Commands::Settings settings, WindowEdge edge, QWidget* parent)
    : PlayAreaWindow(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      game_(game), field_{QRect(QPoint(0, 0), kClientSize)}, TimerShot(this),
      edge_(std::move(edge)), commands_(game, std::move(settings)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Varko"));
    move(kOpenedAt);
    setCursor(artwork_.pointer());
    // paintEvent covers every pixel it is asked for, so Qt need not clear them first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    buildPanel();
    wireButtons();
    describeForScreenReaders(
        {.gauge = {*S1, *Label1}, .score = {*lbScore, *Label2}, .shots = {*lbShot, *Label3}});
    fitToDesktop(*this, kClientSize);

    TimerShot.setObjectName(QStringLiteral("TimerShot"));
    TimerShot.setInterval(kTickMilliseconds);
    TimerShot.setTimerType(Qt::PreciseTimer);
    connect(&TimerShot, &QTimer::timeout, this, &Form1::TimerShot_Timer);

    // The load: the window and its controls exist, and it has not been shown yet. The rules
    // lay the targets out over the game's own width, not the window's, which a desktop may change.
    game_.Form_Load(static_cast<float>(kClientSize.width()));
    refresh();
    Command1->setFocus();
}

void Form1::buildPanel() {
    frmInfo = new QGroupBox(QStringLiteral("Info"), this);
    frmInfo->setObjectName(QStringLiteral("frmInfo"));
    frmInfo->setGeometry(kPanel);
    // The panel keeps the desktop's own colours; only the play area is grey.
    frmInfo->setAutoFillBackground(true);
    frmInfo->setCursor(Qt::ArrowCursor);

    Command4 = makeButton(frmInfo, "Command4", QStringLiteral("About"), {392, 16, 49, 25});
    Command3 = makeButton(frmInfo, "Command3", QStringLiteral("Start"), {336, 16, 49, 25});
    Command2 = makeButton(frmInfo, "Command2", QStringLiteral("Finish"), {336, 40, 49, 25});
    Command1 = makeButton(frmInfo, "Command1", QStringLiteral("&Exit"), {392, 40, 49, 25});
    Label3 = makeLabel(frmInfo, "Label3", QStringLiteral("Shots"), {232, 24, 89, 17});
    lbShot = makeCounter(frmInfo, "lbShot", {232, 48, 89, 17}, QColor(0, 0, 255));
    Label2 = makeLabel(frmInfo, "Label2", QStringLiteral("Scores"), {128, 24, 89, 17});
    lbScore = makeCounter(frmInfo, "lbScore", {128, 48, 89, 17}, QColor(255, 0, 0));
    Label1 = makeLabel(frmInfo, "Label1", QStringLiteral("Ready"), {8, 24, 105, 17});

    S1 = new GaugeBar(kGaugeFullWidth, frmInfo);
    S1->setObjectName(QStringLiteral("S1"));
    S1->setGeometry(8, 48, 105, 17);

    panelControls_.record(*frmInfo);

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
}

void Form1::wireButtons() {
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
}

void Form1::Command1_Click() {
    carryOut(commands_.Command1_Click());
}

void Form1::Command2_Click() {
    carryOut(commands_.Command2_Click());
}

void Form1::Command3_Click() {
    carryOut(commands_.Command3_Click());
}

void Form1::Command4_Click() {
    carryOut(commands_.Command4_Click());
}

void Form1::carryOut(const Effects& effects) {
    const bool wasRunning = TimerShot.isActive();
    if (!effects.clockRuns(wasRunning)) {
        TimerShot.stop();
    } else if (!wasRunning) { // a second Start keeps the running rhythm
        TimerShot.start();
    }
    // A box never stands over targets and bullets that are already gone.
    refresh();
    // What a player sees once the clock runs; a stop is told by the rating box that follows.
    if (!wasRunning && TimerShot.isActive()) {
        tellNews(*this, QStringLiteral("The targets are moving"));
    }
    for (const Effects::Box& box : effects.boxes) {
        edge_.showBox(*this, box);
    }
    if (effects.endProgram) {
        edge_.endProgram();
    }
}

QRect Form1::playArea() const {
    return scaledRect(kPlayArea, field_.scale).translated(field_.rect.topLeft());
}

void Form1::resizeEvent(QResizeEvent* /*event*/) {
    // Smaller than the game, the whole game is shown shrunk: every control stays reachable and
    // the field stays whole, on any desktop that imposes a size.
    field_ = placeField(size(), kClientSize);
    frmInfo->setGeometry(scaledRect(kPanel, field_.scale).translated(field_.rect.topLeft()));
    panelControls_.show(field_.scale);
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Pixel art stays pixel art at any display scale: nearest neighbour, never smoothed; only
    // a game shrunk below its own size is smoothed, so that no row of a picture drops out.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, field_.scale < 1);
    // Around a field that does not fill the surface: the panel's colour, never play area.
    const QRegion surround = QRegion(event->rect()) - field_.rect;
    for (const QRect& rect : surround) {
        painter.fillRect(rect, palette().color(QPalette::Window));
    }
    if (field_.rect != rect()) { // the window's own bounds already clip a field that fills it
        painter.setClipRect(field_.rect);
        painter.translate(field_.rect.topLeft());
    }
    painter.scale(field_.scale, field_.scale);
    painter.fillRect(painter.transform().inverted().mapRect(QRectF(event->rect())), kPlayAreaGrey);

    const GameState& state = game_.state();
    const auto draw = [&](const ImageElement& element) {
        if (!element.Visible) {
            return;
        }
        const QPixmap& picture = artwork_.picture(element.Picture);
        if (element.Stretch) {
            painter.drawPixmap(QRectF(element.Left, element.Top, element.Width, element.Height),
                               picture, QRectF(picture.rect()));
        } else {
            painter.drawPixmap(QPointF(element.Left, element.Top), picture);
        }
    };
    // Stacking, bottom to top: targets, then bullets, then the explosions that flash over both.
    for (const auto* array : {&state.Target, &state.bullet, &state.Boom}) {
        for (const ImageElement& element : *array) {
            draw(element);
        }
    }
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // The rules see the field's own coordinates, wherever and at whatever scale the field stands
    // in the window. The surround around a field that does not fill the window is no part of
    // the game; a position that is no number at all is on no control and is the rules' to
    // judge, as ever.
    const QPointF position = (event->position() - field_.rect.topLeft()) / field_.scale;
    const auto x = static_cast<float>(position.x());
    const auto y = static_cast<float>(position.y());
    const auto fieldWidth = static_cast<float>(kClientSize.width());
    const auto fieldHeight = static_cast<float>(kClientSize.height());
    const bool onSurround =
        !std::isnan(x) && !std::isnan(y) && !boxContains(0, 0, fieldWidth, fieldHeight, x, y);
    // Half-open, like every box of the game: the row below the panel is play area again.
    const bool onPanel =
        boxContains(static_cast<float>(kPanel.x()), static_cast<float>(kPanel.y()),
                    static_cast<float>(kPanel.width()), static_cast<float>(kPanel.height()), x, y);
    if (onSurround || onPanel || visibleImageAt(game_.state(), x, y) != nullptr) {
        return;
    }
    // The rules' handler keeps its button and shift parameters and reads neither: any button,
    // with any modifier, fires.
    game_.Form_MouseDown(0, 0, x, y);
    refresh();
}

void Form1::TimerShot_Timer() {
    game_.TimerShot_Timer();
    refresh();
}

void Form1::refresh() {
    const GameState& state = game_.state();
    // A shot is told by the gauge, a hit by the new score with the gauge that the bullet
    // refilled, in one piece of news.
    showCount(*lbShot, QString::fromStdString(formatCounter(state.Shots)));
    const bool scored = showCount(*lbScore, QString::fromStdString(formatCounter(state.Score)));
    const bool gaugeMoved = showGauge(*S1, state.S1Width);
    tellChanges(*this, {scored ? lbScore : nullptr, gaugeMoved ? S1 : nullptr});
    update(playArea());
}

} // namespace varko
