// Response times of the board: a hover until its popup is on screen and painted, the first time
// (the popup is built) and again (it is shown once more), and a jumper click until the jumper has
// repainted. Run offscreen, the hover is the spot's own entry notification.

#include "BenchSupport.h"
#include "SetupCtrls.h"
#include "TApplication.h"
#include "template.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace SetupEnums;

namespace {

constexpr int FreshForms = 9;
constexpr int Repeats = 200;

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the widget has painted once more; returns the nanoseconds since start.
qint64 UntilPainted(QWidget* widget, const QElapsedTimer& start) {
    TPaintCounter counter;
    widget->installEventFilter(&counter);
    while (counter.Paints == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 elapsed = start.nsecsElapsed();
    widget->removeEventFilter(&counter);
    return elapsed;
}

std::unique_ptr<TMainForm> ShownForm() {
    auto form = std::make_unique<TMainForm>();
    TApplication::Instance()->setOnIdle(nullptr);
    TApplication::Instance()->setMainForm(form.get());
    form->showMaximized();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the main window was not exposed");
    form->repaint();
    return form;
}

void MovePointerAway() {
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() + QPoint(50, 50));
}

// The spot's popup is built at the first hover; the popup's first paint ends the measurement.
double FirstHoverMs(TBoardHighlight* spot) {
    QElapsedTimer start;
    start.start();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    if (!popup)
        qFatal("no popup was built");
    return UntilPainted(popup, start) / 1e6;
}

double HoverAgainMs(TBoardHighlight* spot) {
    MovePointerAway();
    spot->CMMouseLeave(WParamFromPlatform);
    QCoreApplication::processEvents();
    QElapsedTimer start;
    start.start();
    spot->CMMouseEnter(WParamFromPlatform);
    return UntilPainted(spot->Popup(), start) / 1e6;
}

double JumperClickMs(TTwoJumper* jumper) {
    QCoreApplication::processEvents();
    QElapsedTimer start;
    start.start();
    QTest::mouseClick(jumper, Qt::LeftButton, {}, jumper->rect().center());
    return UntilPainted(jumper, start) / 1e6;
}

void PrintFigure(const char* what, const QList<double>& values) {
    std::printf("  %-34s median %.3f ms, min %.3f ms (%lld runs)\n", what, Bench::Median(values),
                *std::min_element(values.begin(), values.end()),
                static_cast<long long>(values.size()));
}

} // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    MovePointerAway();

    QList<double> first;
    QList<double> again;
    double coldFirst = 0;
    for (int round = 0; round < FreshForms; ++round) {
        std::unique_ptr<TMainForm> form = ShownForm();
        const double ms = FirstHoverMs(form->FilterHighlight);
        if (round == 0)
            coldFirst = ms;
        else
            first.append(ms);
    }

    std::unique_ptr<TMainForm> form = ShownForm();
    FirstHoverMs(form->FilterHighlight);
    for (int i = 0; i < Repeats; ++i)
        again.append(HoverAgainMs(form->FilterHighlight));

    // The popup pinned, so that the clicks inside it keep it open.
    form->FilterHighlight->Click();
    QList<double> clicks;
    const QList<TTwoJumper*> jumpers = form->Jumpers();
    for (int i = 0; i < Repeats; ++i)
        clicks.append(JumperClickMs(jumpers[i % jumpers.size()]));

    std::printf("board response (%s):\n", qPrintable(QGuiApplication::platformName()));
    std::printf("  %-34s %.3f ms (first popup of the process)\n", "hover to popup painted, cold",
                coldFirst);
    PrintFigure("hover to popup painted, first time", first);
    PrintFigure("hover to popup painted, again", again);
    PrintFigure("jumper click to jumper repainted", clicks);
    return 0;
}
