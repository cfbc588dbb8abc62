// Start-up: from the moment the process is started to the first complete paint of the board with
// its rings, against the bare photograph viewer, the two started alternately in the same run; at
// one and at two device pixels per layout pixel.

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Rounds = 12;

double StartUpMilliseconds(const QString& program, const QStringList& arguments) {
    Bench::TChild child(program, arguments);
    const QList<qint64> painted = child.WaitFor(QStringLiteral("first-paint"));
    return (painted.value(0) - child.StartedAt()) / 1e6;
}

} // namespace

namespace {

// Runs the rounds with both children at the given device pixel ratio and prints the figures.
void MeasureAtRatio(const QString& self, const QString& baseline, int ratio) {
    // The children inherit the environment; the scale factor is read when each one starts.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QList<double> utility;
    QList<double> bare;
    QList<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        // Alternating, so that a burst of load from elsewhere falls on both alike.
        const bool utilityFirst = round % 2 == 0;
        double u = 0;
        double b = 0;
        if (utilityFirst) {
            u = StartUpMilliseconds(self, {QStringLiteral("--utility")});
            b = StartUpMilliseconds(baseline, {});
        } else {
            b = StartUpMilliseconds(baseline, {});
            u = StartUpMilliseconds(self, {QStringLiteral("--utility")});
        }
        utility.append(u);
        bare.append(b);
        ratios.append(u / b);
    }
    std::printf("start-up to first complete paint (offscreen, device pixel ratio %d, %d rounds, "
                "median):\n",
                ratio, Rounds);
    std::printf("  utility  %.1f ms (min %.1f)\n", Bench::Median(utility),
                *std::min_element(utility.begin(), utility.end()));
    std::printf("  baseline %.1f ms (min %.1f)\n", Bench::Median(bare),
                *std::min_element(bare.begin(), bare.end()));
    std::printf("  ratio utility / baseline: %.2f (median of the per-round ratios)\n",
                Bench::Median(ratios));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--utility") == 0)
        return Bench::RunUtilityChild(argc, argv);
    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString baseline =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("baseline_viewer"));
    // At ratio 2 the utility also decodes and draws the large photograph, while the baseline
    // enlarges the small one: the difference between the two runs is the sharper picture's cost.
    for (const int ratio : {1, 2})
        MeasureAtRatio(self, baseline, ratio);
    return 0;
}
