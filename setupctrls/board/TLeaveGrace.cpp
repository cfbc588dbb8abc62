/*
 * Puts off a decision while the pointer travels to a target rectangle. Start() runs a clock and a
 * poll; each tick asks Step() whether the pointer has arrived or time is up, then the decision
 * runs. Cancel() ends the wait without it.
 */
#include "TLeaveGrace.h"

#include <QCursor>
#include <QTimerEvent>

#include <algorithm>
#include <limits>

TLeaveGrace::TLeaveGrace(std::function<QRect()> target, std::function<void()> decide,
                         QObject* parent)
    : QObject(parent), FTarget(std::move(target)), FDecide(std::move(decide)) {}

bool TLeaveGrace::HeadingToward(const QPoint& from, const QPoint& to, const QRect& target) {
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    if ((dx == 0 && dy == 0) || target.isEmpty())
        return false;
    // Where the ray to + t * (dx, dy), t >= 0, runs inside the target's columns and rows; a pixel
    // column x covers [x, x + 1).
    double enter = 0;
    double leave = std::numeric_limits<double>::infinity();
    // Narrows enter..leave to the t where one axis is inside: to.x 10, dx 10, columns 30 to 50
    // give 2..4. A target behind ends below 0 and fails.
    auto clip = [&enter, &leave](double start, double delta, double low, double high) {
        if (delta == 0)
            return start >= low && start < high;
        const double a = (low - start) / delta;
        const double b = (high - start) / delta;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
        return enter < leave;
    };
    return clip(to.x(), dx, target.left(), target.left() + target.width()) &&
           clip(to.y(), dy, target.top(), target.top() + target.height());
}

TLeaveGrace::TStep TLeaveGrace::Step(qint64 elapsed, bool onTarget) {
    return onTarget || elapsed >= GraceInterval ? TStep::Decide : TStep::Wait;
}

void TLeaveGrace::Start() {
    FSince.start();
    FPoll.start(PollInterval, this);
}

void TLeaveGrace::Cancel() {
    FPoll.stop();
}

void TLeaveGrace::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FPoll.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // QCursor::pos() is in screen coordinates, so FTarget must answer in them too; it is asked
    // afresh each tick.
    if (Step(FSince.elapsed(), FTarget().contains(QCursor::pos())) == TStep::Wait)
        return;
    // Stopped first, so FDecide sees Waiting() false and may call Start() again.
    FPoll.stop();
    FDecide();
}
