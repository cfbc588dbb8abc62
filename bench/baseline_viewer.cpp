// The yardstick for the utility's start-up and memory: a bare maximised main window that shows
// the same card photograph, decoded the same way, under a menu bar with one menu, and nothing
// else. Reports "first-paint NS" on stdout (monotonic clock) once the photograph has been
// painted, then runs until ended.

#include "BenchSupport.h"
#include "JpegDecoder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <cstdio>

static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    InitResources();
    QMainWindow window;
    QFile photograph(QStringLiteral(":/board.jpg"));
    photograph.open(QIODevice::ReadOnly);
    auto* label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap::fromImage(DecodeJpeg(photograph.readAll())));
    window.setCentralWidget(label);
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("&Exit"), &window, &QWidget::close);
    TFirstPaintWatch watch({label}, [] {
        std::printf("first-paint %lld\n", static_cast<long long>(Bench::MonotonicNanoseconds()));
        std::fflush(stdout);
    });
    window.showMaximized();
    return application.exec();
}
