// A card template with many spots, as a bigger card's template may carry them, and its yardstick,
// for bench/manyspots_on_x.py. The number of spots comes from BENCH_SPOTS (2 unless given).
//
// The card (manyspots_card): a maximised main window under "&File" and "&Help", a board showing a
// generated photograph, up to 1,024 spots of 16 x 15 pixels in a grid over it, every other one
// linked by name to an option panel of 8 jumpers, the references resolved as a layout's are. The
// bare window (manyspots_bare, built with BARE_WINDOW): the same photograph, generated the same
// way, in a label of a maximised main window under a one-menu menu bar, and nothing else.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#ifndef BARE_WINDOW
#include "SetupCtrls.h"
#include "TApplication.h"
#include "TLayoutReferences.h"
#endif

#include <cstdlib>

namespace {

constexpr int JumpersPerPanel = 8;
const QSize PhotographSize(600, 553);

// Smooth enough that the image compresses as a photograph would not, varied enough that no two
// spots capture the same pixels.
QImage Photograph() {
    QImage image(PhotographSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixel[x] = qRgb((x * 7) % 256, (y * 3) % 256, (x + 2 * y) % 256);
    }
    return image;
}

#ifdef BARE_WINDOW

int Run(QApplication& application) {
    QMainWindow window;
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap::fromImage(Photograph()));
    window.setCentralWidget(label);
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("&Exit"), &window, &QWidget::close);
    window.showMaximized();
    return application.exec();
}

#else

using namespace SetupEnums;

int SpotCount() {
    const char* text = std::getenv("BENCH_SPOTS");
    const int count = text ? std::atoi(text) : 2;
    return count > 0 ? count : 2;
}

// Laid out as uic lays out a form: panels and spots built and named, the links stored by name
// and resolved once everything exists.
void AddPanel(QWidget* client, int number) {
    auto* panel = new TRadioPanel(client);
    panel->setObjectName(QStringLiteral("Panel%1").arg(number));
    panel->setGeometry(0, 0, 40 * JumpersPerPanel, 60);
    for (int i = 0; i < JumpersPerPanel; ++i) {
        auto* jumper = new TTwoJumper(panel);
        jumper->setObjectName(QStringLiteral("Jumper%1_%2").arg(number).arg(i));
        jumper->move(40 * i, 5);
    }
    panel->hide();
}

// Every card places its spots in the same grid of 32 x 32 cells, in reading order, so that the
// spots are alike at every count and the figures grow with their number alone.
void AddSpots(TBoardImage* board, QWidget* client, int count) {
    constexpr int columns = 32;
    const int cellWidth = PhotographSize.width() / columns;
    const int cellHeight = PhotographSize.height() / columns;
    for (int i = 0; i < count; ++i) {
        auto* spot = new TBoardHighlight(board);
        spot->setObjectName(QStringLiteral("Spot%1").arg(i));
        spot->setGeometry((i % columns) * cellWidth + 1, (i / columns) * cellHeight + 1,
                          cellWidth - 2, cellHeight - 2);
        spot->setHighlightType(i % 3 == 0 ? htOptions : htSettings);
        spot->setTitle(QStringLiteral("Spot &%1").arg(i));
        if (i % 2 == 1) {
            AddPanel(client, i);
            spot->setRadioPanel(QStringLiteral("Panel%1").arg(i));
        }
    }
}

int Run(QApplication& application) {
    QMainWindow window;
    window.setObjectName(QStringLiteral("Card"));
    window.setWindowTitle(QStringLiteral("Setup"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* menu = new QMenuBar(&window);
    menu->setObjectName(QStringLiteral("MainMenu"));
    window.setMenuBar(menu);
    auto* file = new QMenu(QStringLiteral("&File"), &window);
    file->addAction(QStringLiteral("&Exit"), &window, &QWidget::close);
    menu->addMenu(file);
    menu->addMenu(new QMenu(QStringLiteral("&Help"), &window));
    auto* board = new TBoardImage(client);
    board->setObjectName(QStringLiteral("Board"));
    board->setAutoSize(true);
    TPicture picture;
    picture.SetGraphic(Photograph());
    board->setPicture(&picture);
    board->setMenu(QStringLiteral("MainMenu"));
    AddSpots(board, client, SpotCount());
    TLayoutReferences::Resolve(&window);
    static_cast<TApplication&>(application).setMainForm(&window);
    window.showMaximized();
    return application.exec();
}

#endif

} // namespace

int main(int argc, char** argv) {
#ifdef BARE_WINDOW
    QApplication application(argc, argv);
#else
    TApplication application(argc, argv);
#endif
    return Run(application);
}
