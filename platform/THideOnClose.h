#pragma once

#include <QObject>

class QWidget;

// Qt 6 destroys a top-level window's native window each time it closes, so the next showing
// builds a new one: new native resources, a new window for the window manager to take in, and a
// first image that waits on all of that. Windows that are created once and afterwards only shown
// and hidden keep theirs: a close, by the program or by the frame, runs the window's close
// handling and then only hides it. Owned by the window.
class THideOnClose : public QObject {
    Q_OBJECT

public:
    explicit THideOnClose(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindowHandle();
    bool CloseAsHide(QEvent* close);

    QWidget* FWindow;
    bool FClosing = false;
};
