#pragma once

#include "setupctrls_export.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

// A hand moving from a spot to its open popup crosses the photograph between them, and the spot
// would close the popup the moment the pointer left it. As menus do for a submenu, a pointer that
// leaves heading toward the popup is given a short time to reach it; the leaving is decided when
// it arrives or when the time is up. A pointer leaving any other way is decided at once.
class SETUPCTRLS_TESTS_EXPORT TLeaveGrace : public QObject {
    Q_OBJECT

public:
    // Long enough for a slow hand to cross the gap under the popup's frame; short enough that a
    // popup the pointer passed by does not linger.
    static constexpr int GraceInterval = 500;
    // How often the pointer is looked at meanwhile: it may cross the popup's frame, which the
    // program is not told of.
    static constexpr int PollInterval = 20;

    enum class TStep { Wait, Decide };

    // `target` gives the outer rectangle to reach, `decide` runs the leaving.
    TLeaveGrace(std::function<QRect()> target, std::function<void()> decide, QObject* parent);

    // Whether a pointer going from `from` to `to` is heading toward `target`: the ray from `from`
    // through `to` meets it. A pointer that has not moved heads nowhere.
    static bool HeadingToward(const QPoint& from, const QPoint& to, const QRect& target);
    // Whether the leaving is decided now, `elapsed` ms after it, with the pointer on the target
    // or not.
    static TStep Step(qint64 elapsed, bool onTarget);

    // Starts waiting for the pointer; the leaving is then decided later.
    void Start();
    // The pointer came back: nothing left, nothing to decide.
    void Cancel();
    bool Waiting() const { return FPoll.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<QRect()> FTarget;
    std::function<void()> FDecide;
    QBasicTimer FPoll;
    QElapsedTimer FSince;
};
