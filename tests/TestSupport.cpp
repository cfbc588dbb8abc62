/*
 * Helpers shared by the tests: a recorder that answers the application's message boxes, readers
 * that end the run when a file cannot be opened, an event loop with a deadline, and look-ups in
 * menus. The recorder works through the application object, which must exist before it and outlive
 * it.
 */
#include "TestSupport.h"

#include "TApplication.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

TMessageBoxRecorder::TMessageBoxRecorder(int answer) : FAnswer(answer) {
    TApplication::Instance()->setMessageBoxHandler([this](const TMessageBoxRequest& request) {
        FRequests.append(request);
        return FAnswer;
    });
}

// The handler captured this, so it must go before the recorder does; a later message box would
// call into a destroyed object.
TMessageBoxRecorder::~TMessageBoxRecorder() {
    TApplication::Instance()->setMessageBoxHandler(nullptr);
}

static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QByteArray ReadFixture(const QString& name) {
    return ReadAll(QStringLiteral(SETUP_FIXTURES_DIR "/") + name);
}

QByteArray ReadSourceFile(const QString& relativePath) {
    return ReadAll(QStringLiteral(SETUP_SOURCE_DIR "/") + relativePath);
}

void RunEventLoop(int milliseconds, const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(milliseconds);
    QTimer poll;
    if (done) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        // The first call of done() comes after 5 ms, not on entry, so a condition that already
        // holds still costs one tick.
        poll.start(5);
    }
    loop.exec();
}

QStringList Captions(const QList<QAction*>& actions) {
    QStringList captions;
    for (const QAction* action : actions)
        captions.append(action->text());
    return captions;
}

QMenu* TopMenu(QMenuBar* bar, const QString& caption) {
    for (QAction* action : bar->actions())
        if (action->text() == caption)
            return action->menu();
    return nullptr;
}
