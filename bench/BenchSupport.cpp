/*
 * Runs both ends of a benchmark measurement. The child end shows the real main form and prints
 * timestamped lines to stdout, driven by a paint watch and a polling timer inside its event loop.
 * The parent end starts a process, parses those lines from its pipe and reads its CPU and memory
 * figures from /proc. Both ends take times from the same monotonic clock, so a child's timestamp
 * can be subtracted from the parent's start time.
 */
#include "BenchSupport.h"

#include "SetupCtrls.h"
#include "SetupSupport.h"
#include "TApplication.h"
#include "template.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace Bench {

qint64 MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double Median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 3, 10 gives middle = 2 and (2 + 3) / 2 =
    // 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

static void Report(const char* word, const QString& rest = QString()) {
    std::printf("%s %lld%s%s\n", word, static_cast<long long>(MonotonicNanoseconds()),
                rest.isEmpty() ? "" : " ", qPrintable(rest));
    // Stdout to a pipe is block buffered, so without the flush the waiting parent would not see
    // the line while the child keeps running.
    std::fflush(stdout);
}

int RunUtilityChild(int argc, char** argv) {
    TApplication application(argc, argv);
    TMainForm mainForm;
    application.setMainForm(&mainForm);
    QList<QWidget*> painted{mainForm.BoardImage1};
    for (TBoardHighlight* spot : mainForm.BoardImage1->findChildren<TBoardHighlight*>())
        painted.append(spot);
    // The watch must be in place before the form is shown, or the first paints would go unnoticed.
    TFirstPaintWatch watch(painted, [] { Report("first-paint"); });
    // The Help window comes from the supporter's timer some time after the first idle moment.
    QTimer helpPoll;
    QObject::connect(&helpPoll, &QTimer::timeout, [&mainForm, &helpPoll] {
        TSetupSupporter* supporter = mainForm.SetSup;
        if (!supporter->HelpForm() || !supporter->HelpForm()->isVisible())
            return;
        helpPoll.stop();
        Report("help-shown", QString::number(supporter->TimerActive() ? 1 : 0));
    });
    helpPoll.start(5);
    mainForm.showMaximized();
    return application.exec();
}

TChild::TChild(const QString& program, const QStringList& arguments) : FProcess(new QProcess) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    FProcess->setProcessEnvironment(environment);
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken before start(), so that the cost of creating the process counts towards the start-up
    // time.
    FStartedAt = MonotonicNanoseconds();
    FProcess->start(program, arguments);
    if (!FProcess->waitForStarted())
        qFatal("cannot start %s", qPrintable(program));
}

TChild::~TChild() {
    FProcess->kill();
    FProcess->waitForFinished();
    delete FProcess;
}

qint64 TChild::Pid() const {
    return FProcess->processId();
}

QList<qint64> TChild::WaitFor(const QString& word, int milliseconds) {
    const qint64 deadline = MonotonicNanoseconds() + qint64(milliseconds) * 1000000;
    while (MonotonicNanoseconds() < deadline) {
        // One read can bring several lines, so the rest stays in FPending for the next pass or
        // call. Lines with another word are dropped for good, so words must be awaited in the
        // order the child reports them. Waiting for "help-shown" on "first-paint 5", "help-shown 9
        // 0" discards the first line and returns 9 and 0.
        while (FProcess->canReadLine() || FPending.contains(QLatin1Char('\n'))) {
            FPending += QString::fromUtf8(FProcess->readAll());
            const qsizetype end = FPending.indexOf(QLatin1Char('\n'));
            const QStringList fields = FPending.left(end).split(QLatin1Char(' '));
            FPending.remove(0, end + 1);
            if (fields.value(0) != word)
                continue;
            QList<qint64> numbers;
            for (qsizetype i = 1; i < fields.size(); ++i)
                numbers.append(fields[i].toLongLong());
            return numbers;
        }
        if (FProcess->state() == QProcess::NotRunning)
            break;
        FProcess->waitForReadyRead(100);
    }
    qFatal("%s did not report \"%s\"", qPrintable(FProcess->program()), qPrintable(word));
}

double TChild::CpuSeconds() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(Pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Counting starts at the state letter, the third field of the stat line, so indexes 11 and 12
    // are fields 14 and 15: user and system time in clock ticks.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

qint64 TChild::PeakResidentKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(Pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace Bench

TFirstPaintWatch::TFirstPaintWatch(const QList<QWidget*>& widgets, std::function<void()> done)
    : FDone(std::move(done)) {
    for (QWidget* widget : widgets) {
        FWaiting.append(widget);
        widget->installEventFilter(this);
    }
}

bool TFirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the widget paints, hence the queued call below. Each widget
    // leaves the list at its first paint, and the one that empties it triggers the callback, just
    // once.
    if (event->type() == QEvent::Paint && !FWaiting.isEmpty()) {
        watched->removeEventFilter(this);
        FWaiting.removeIf([watched](const QPointer<QWidget>& widget) { return widget == watched; });
        if (FWaiting.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { FDone(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
