// Memory and idle cost: the peak resident set of the utility against the bare photograph viewer,
// and the CPU time each uses while left alone for 10 s (the utility counted from the moment its
// Help window shows, after which its timer must be off).

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

constexpr int IdleSeconds = 10;

struct TFigures {
    qint64 PeakKiB = 0;
    double IdleCpuSeconds = 0;
};

TFigures IdleFor(Bench::TChild& child) {
    const double before = child.CpuSeconds();
    QThread::sleep(IdleSeconds);
    return {child.PeakResidentKiB(), child.CpuSeconds() - before};
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--utility") == 0)
        return Bench::RunUtilityChild(argc, argv);
    QCoreApplication application(argc, argv);

    Bench::TChild utility(QCoreApplication::applicationFilePath(), {QStringLiteral("--utility")});
    const QList<qint64> help = utility.WaitFor(QStringLiteral("help-shown"));
    const TFigures u = IdleFor(utility);

    Bench::TChild baseline(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("baseline_viewer")),
        {});
    baseline.WaitFor(QStringLiteral("first-paint"));
    const TFigures b = IdleFor(baseline);

    std::printf("peak resident memory (VmHWM, offscreen):\n");
    std::printf("  utility  %lld KiB\n", static_cast<long long>(u.PeakKiB));
    std::printf("  baseline %lld KiB\n", static_cast<long long>(b.PeakKiB));
    std::printf("  ratio utility / baseline: %.2f\n", double(u.PeakKiB) / double(b.PeakKiB));
    std::printf("CPU time while idle for %d s:\n", IdleSeconds);
    std::printf("  utility, after the Help window shows: %.3f s (timer %s)\n", u.IdleCpuSeconds,
                help.value(1) ? "still running" : "off");
    std::printf("  baseline, after its first paint:      %.3f s\n", b.IdleCpuSeconds);
    return 0;
}
