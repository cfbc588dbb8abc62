#pragma once

#include "MessageBoxRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class TApplication;

// Answers every message box of the application while it lives, recording what was asked.
class TMessageBoxRecorder {
public:
    explicit TMessageBoxRecorder(int answer = 0x00000400 /* QMessageBox::Ok */);
    ~TMessageBoxRecorder();

    const QList<TMessageBoxRequest>& Requests() const { return FRequests; }
    void SetAnswer(int answer) { FAnswer = answer; }

private:
    QList<TMessageBoxRequest> FRequests;
    int FAnswer;
};

QByteArray ReadFixture(const QString& name);

// Runs a real event loop (one that blocks when idle, unlike QTest::qWait) for the given time, or
// until done() holds.
void RunEventLoop(int milliseconds, const std::function<bool()>& done = {});
QByteArray ReadSourceFile(const QString& relativePath);

// The captions of a menu's or menu bar's items, in order.
QStringList Captions(const QList<QAction*>& actions);
// The menu of the menu bar's item with that caption, or null.
QMenu* TopMenu(QMenuBar* bar, const QString& caption);
