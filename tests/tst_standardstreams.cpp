// Each case runs in a child process of its own: it closes or breaks the standard streams of that
// process alone and reports what it found through its exit status.

#include "StandardStreams.h"
#include "TestMain.h"

#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int StandardDescriptors = 3;
// Faults a child reports, a bit each.
constexpr int WrongFile = 1;           // shifted by the descriptor
// Bits 0 to 2 stand for wrong files and bits 3 to 5 for wrong directions, so descriptor 1 open the
// wrong way is 8 << 1 = 16. With bit 6 added the largest sum is 127, which fits the eight bits of
// an exit status.
constexpr int WrongDirection = 1 << 3; // shifted by the descriptor
constexpr int NextTookAStandardNumber = 1 << 6;

// "exit N" or "signal N", as the child ended.
QString RunInChild(const std::function<int()>& body) {
    // Flushed before fork(), so that the child does not start with a copy of the parent's pending
    // output, which could then be written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    // _exit() ends the child without running the exit handlers and static destructors it inherited
    // from the test process.
    if (child == 0)
        _exit(body());
    int status = 0;
    // After a failed fork() the short circuit keeps waitpid() from running, as a pid of -1 would
    // make it wait for any child.
    if (child < 0 || waitpid(child, &status, 0) != child)
        return QStringLiteral("no child");
    if (WIFSIGNALED(status))
        return QStringLiteral("signal %1").arg(WTERMSIG(status));
    return QStringLiteral("exit %1").arg(WEXITSTATUS(status));
}

// Turns an outcome into readable text for the comparison. "exit 0" gives an empty string, "exit
// 18" (2 + 16) names both faults of descriptor 1, and an outcome that is not an exit, such as a
// signal, comes back unchanged.
QString Faults(const QString& outcome) {
    bool ok = false;
    const int bits = outcome.startsWith(QLatin1String("exit ")) ? outcome.mid(5).toInt(&ok) : 0;
    if (!ok)
        return outcome;
    QStringList faults;
    for (int descriptor = 0; descriptor < StandardDescriptors; ++descriptor) {
        if (bits & (WrongFile << descriptor))
            faults.append(
                QStringLiteral("descriptor %1 is not the file it should be").arg(descriptor));
        if (bits & (WrongDirection << descriptor))
            faults.append(QStringLiteral("descriptor %1 is open the wrong way").arg(descriptor));
    }
    if (bits & NextTookAStandardNumber)
        faults.append(QStringLiteral("the next file opened took a standard descriptor"));
    return faults.join(QLatin1String("; "));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Only async-signal-safe calls: the child of a threaded process.
int CloseThenOpen(const bool closed[StandardDescriptors]) {
    struct stat nullDevice {};
    struct stat before[StandardDescriptors] {};
    if (stat("/dev/null", &nullDevice) != 0)
        return 127;
    for (int descriptor = 0; descriptor < StandardDescriptors; ++descriptor) {
        // Has to be read before the close, as a closed descriptor no longer tells which file it
        // had.
        fstat(descriptor, &before[descriptor]);
        if (closed[descriptor])
            close(descriptor);
    }
    OpenClosedStandardStreams();
    int faults = 0;
    for (int descriptor = 0; descriptor < StandardDescriptors; ++descriptor) {
        struct stat now {};
        const struct stat& expected = closed[descriptor] ? nullDevice : before[descriptor];
        if (fstat(descriptor, &now) != 0 || !SameFile(now, expected))
            faults |= WrongFile << descriptor;
        const int direction = descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY;
        // The direction is checked only for streams that were closed; one left open keeps its
        // inherited mode, which for a terminal may be both ways.
        if (closed[descriptor] && (fcntl(descriptor, F_GETFL) & O_ACCMODE) != direction)
            faults |= WrongDirection << descriptor;
    }
    // open() returns the lowest free number, so 0 to 2 means a gap was left. A failed open, -1,
    // counts as a fault too.
    if (open("/dev/null", O_RDONLY) <= STDERR_FILENO)
        faults |= NextTookAStandardNumber;
    return faults;
}

int WriteIntoAPipeWithoutReader(bool ignoreBrokenPipes) {
    // From the default, whatever the test itself was started with.
    std::signal(SIGPIPE, SIG_DFL);
    if (ignoreBrokenPipes)
        IgnoreBrokenPipes();
    int ends[2];
    if (pipe(ends) != 0)
        return 127;
    // This was the only read end, so the write raises SIGPIPE. At the default action the child
    // ends inside write(); with the signal ignored, write() returns -1 and sets EPIPE.
    close(ends[0]);
    const ssize_t written = write(ends[1], "x", 1);
    return written == -1 && errno == EPIPE ? 0 : 1;
}

} // namespace

class TestStandardStreams : public QObject {
    Q_OBJECT

private slots:
    void closedStreamsGetTheNullDevice_data() {
        QTest::addColumn<bool>("input");
        QTest::addColumn<bool>("output");
        QTest::addColumn<bool>("error");

        QTest::newRow("none closed: each keeps its file") << false << false << false;
        QTest::newRow("standard input") << true << false << false;
        QTest::newRow("standard output") << false << true << false;
        QTest::newRow("standard error") << false << false << true;
        QTest::newRow("input and output") << true << true << false;
        QTest::newRow("output and error, input left open") << false << true << true;
        QTest::newRow("all three") << true << true << true;
    }

    void closedStreamsGetTheNullDevice() {
        QFETCH(bool, input);
        QFETCH(bool, output);
        QFETCH(bool, error);
        // Indexed by descriptor number, so the order must stay input 0, output 1, error 2.
        const bool closed[StandardDescriptors] = {input, output, error};
        QCOMPARE(Faults(RunInChild([&closed] { return CloseThenOpen(closed); })), QString());
    }

    void aPipeWithoutReader_data() {
        QTest::addColumn<bool>("ignoreBrokenPipes");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("at its default, the write ends the process")
            << false << QStringLiteral("signal %1").arg(SIGPIPE);
        QTest::newRow("ignored, the write fails and the process goes on") << true << "exit 0";
    }

    void aPipeWithoutReader() {
        QFETCH(bool, ignoreBrokenPipes);
        QFETCH(QString, outcome);
        // Compared without Faults(), because ending by a signal is the expected result of one row.
        QCOMPARE(RunInChild([=] { return WriteIntoAPipeWithoutReader(ignoreBrokenPipes); }),
                 outcome);
    }
};

SETUP_TEST_MAIN(TestStandardStreams)
#include "tst_standardstreams.moc"
