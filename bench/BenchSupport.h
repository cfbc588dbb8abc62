#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;
class QWidget;

// What the benchmarks share: a clock common to all processes, the utility started as in the
// program's own main() inside a child process, and the parent's view of such a child.
namespace Bench {

// CLOCK_MONOTONIC, comparable between the parent and its children.
qint64 MonotonicNanoseconds();

double Median(QList<double> values);

// Runs the utility as the program does and reports on stdout, with the monotonic time:
// "first-paint NS" once the board and all its spots have painted, then "help-shown NS TIMER"
// once the Help window is up (TIMER is 1 while the supporter's timer still runs).
int RunUtilityChild(int argc, char** argv);

// Starts a program offscreen and reads the lines it reports.
class TChild {
public:
    TChild(const QString& program, const QStringList& arguments);
    ~TChild();

    // Waits for a line starting with the word; returns the numbers that follow it.
    QList<qint64> WaitFor(const QString& word, int milliseconds = 30000);
    qint64 StartedAt() const { return FStartedAt; }
    qint64 Pid() const;
    // User plus system CPU time so far, in seconds.
    double CpuSeconds() const;
    // The peak resident set size so far (VmHWM), in KiB.
    qint64 PeakResidentKiB() const;

private:
    QProcess* FProcess;
    qint64 FStartedAt = 0;
    QString FPending;
};

} // namespace Bench

// Calls back once every watched widget has painted, after the paint cycle that completed the
// set has ended (the queued call runs after the backing store is flushed).
class TFirstPaintWatch : public QObject {
    Q_OBJECT

public:
    TFirstPaintWatch(const QList<QWidget*>& widgets, std::function<void()> done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> FWaiting;
    std::function<void()> FDone;
};
