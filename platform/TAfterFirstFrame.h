#pragma once

#include "setupctrls_export.h"

#include <QObject>

#include <functional>

class QWidget;

// Runs a piece of work once, right after a top-level window's first frame has been handed to the
// window system: work that the first frame does not need (the icon in the task bar, for one)
// then no longer delays it. Owned by the window; ends itself once the work has run.
class SETUPCTRLS_TESTS_EXPORT TAfterFirstFrame : public QObject {
    Q_OBJECT

public:
    TAfterFirstFrame(QWidget* window, std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();

    std::function<void()> FWork;
    bool FQueued = false;
};
