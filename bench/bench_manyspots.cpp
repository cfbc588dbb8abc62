// Start-up of a board carrying many spots, as a bigger card's template may: the time from showing
// the main window until the board and every spot on it have painted for the first time (ring
// images, menu items and tab order included), for a growing number of spots in a grid. Every
// other spot has an option panel of 8 jumpers. Then, on the same boards, a hover of a spot whose
// popup was built before: its entry (the popup shown again) and its leaving (the popup closed),
// which should not grow with the number of spots. Run offscreen.

#include "BenchSupport.h"
#include "SetupCtrls.h"
#include "TApplication.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace SetupEnums;

namespace {

constexpr int Rounds = 5;
constexpr int JumpersPerPanel = 8;
const QSize BoardSize(600, 553);

QImage Photograph() {
    QImage image(BoardSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + 2 * y) % 256));
    return image;
}

TRadioPanel* PanelOfJumpers(QWidget* client, int number) {
    auto* panel = new TRadioPanel(client);
    panel->setObjectName(QStringLiteral("Panel%1").arg(number));
    panel->setGeometry(0, 0, 40 * JumpersPerPanel, 60);
    for (int i = 0; i < JumpersPerPanel; ++i) {
        auto* jumper = new TTwoJumper(panel);
        jumper->setObjectName(QStringLiteral("Jumper%1_%2").arg(number).arg(i));
        jumper->move(40 * i, 5);
    }
    panel->hide();
    return panel;
}

// A main window with "&File" and "&Help", the board filling most of it and `count` spots in a
// grid over the whole board.
std::unique_ptr<QMainWindow> FormWithSpots(int count, QList<QWidget*>* painted) {
    auto window = std::make_unique<QMainWindow>();
    window->resize(1032, 776);
    auto* client = new QWidget(window.get());
    window->setCentralWidget(client);
    auto* menu = new QMenuBar(window.get());
    window->setMenuBar(menu);
    menu->addMenu(new QMenu(QStringLiteral("&File"), window.get()));
    menu->addMenu(new QMenu(QStringLiteral("&Help"), window.get()));
    auto* board = new TBoardImage(client);
    board->setAutoSize(false);
    board->setStretch(true);
    board->setGeometry(QRect(QPoint(134, 34), BoardSize));
    board->setMenu(menu);
    TPicture picture;
    picture.SetGraphic(Photograph());
    board->setPicture(&picture);
    painted->append(board);

    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const int rows = (count + columns - 1) / columns;
    const int cellWidth = BoardSize.width() / columns;
    const int cellHeight = BoardSize.height() / rows;
    for (int i = 0; i < count; ++i) {
        auto* spot = new TBoardHighlight(board);
        spot->setObjectName(QStringLiteral("Spot%1").arg(i));
        spot->setGeometry((i % columns) * cellWidth + 1, (i / columns) * cellHeight + 1,
                          cellWidth - 2, cellHeight - 2);
        spot->setHighlightType(i % 3 == 0 ? htOptions : htSettings);
        spot->setTitle(QStringLiteral("Spot &%1").arg(i));
        if (i % 2 == 1)
            spot->LinkRadioPanel(PanelOfJumpers(client, i));
        painted->append(spot);
    }
    return window;
}

// One entry and leaving; a function of its own, so that a profiler can count it alone
// (callgrind --toggle-collect='*HoverOnce*').
[[gnu::noinline]] void HoverOnce(TBoardHighlight* spot) {
    spot->CMMouseEnter(WParamFromPlatform);
    QCoreApplication::processEvents();
    spot->CMMouseLeave(WParamFromPlatform);
    QCoreApplication::processEvents();
}

// Microseconds of one entry and leaving of a spot with a panel, its popup built by an earlier
// hover, median of `hovers`.
double HoverMicroseconds(int count, int hovers) {
    QList<QWidget*> painted;
    std::unique_ptr<QMainWindow> window = FormWithSpots(count, &painted);
    TApplication::Instance()->setMainForm(window.get());
    bool done = false;
    TFirstPaintWatch watch(painted, [&done] { done = true; });
    window->show();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Spot1 has a panel; its popup is built by the first hover.
    auto* spot = static_cast<TBoardHighlight*>(painted.at(2));
    HoverOnce(spot);
    QList<double> times;
    for (int i = 0; i < hovers; ++i) {
        QElapsedTimer clock;
        clock.start();
        HoverOnce(spot);
        times.append(clock.nsecsElapsed() / 1e3);
    }
    TApplication::Instance()->setMainForm(nullptr);
    return Bench::Median(times);
}

// Milliseconds from show() until every widget of `painted` has had its first paint.
double FirstCompletePaintMs(int count) {
    QList<QWidget*> painted;
    std::unique_ptr<QMainWindow> window = FormWithSpots(count, &painted);
    TApplication::Instance()->setMainForm(window.get());
    bool done = false;
    TFirstPaintWatch watch(painted, [&done] { done = true; });
    QElapsedTimer clock;
    clock.start();
    window->show();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    TApplication::Instance()->setMainForm(nullptr);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    // "hover COUNT": only the hovers of the board with COUNT spots, for a profiler.
    if (argc == 3 && qstrcmp(argv[1], "hover") == 0) {
        std::printf("%.1f\n", HoverMicroseconds(std::atoi(argv[2]), 20));
        return 0;
    }
    // The first window of the process pays for fonts and the platform's own set-up.
    FirstCompletePaintMs(2);
    std::printf("spots  first complete paint (ms, median of %d)\n", Rounds);
    for (int count : {2, 64, 256, 1024}) {
        QList<double> times;
        for (int round = 0; round < Rounds; ++round)
            times.append(FirstCompletePaintMs(count));
        std::printf("%5d  %10.1f\n", count, Bench::Median(times));
        std::fflush(stdout);
    }
    std::printf("spots  hover, entry and leaving with the popup shown again (us, median of 200)\n");
    for (int count : {2, 64, 256, 1024}) {
        std::printf("%5d  %10.1f\n", count, HoverMicroseconds(count, 200));
        std::fflush(stdout);
    }
    return 0;
}
