#include "TAfterFirstFrame.h"

#include <QEvent>
#include <QWidget>

TAfterFirstFrame::TAfterFirstFrame(QWidget* window, std::function<void()> work)
    : QObject(window), FWork(std::move(work)) {
    window->installEventFilter(this);
}

bool TAfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    // The window paints itself first in every paint pass; the pass ends by handing the frame to
    // the window system, and a queued call runs only after the pass.
    if (event->type() == QEvent::Paint && !FQueued) {
        FQueued = true;
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TAfterFirstFrame::Run, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TAfterFirstFrame::Run() {
    // Released first: the work may raise, and must not run again.
    deleteLater();
    FWork();
}
