#include "TBesideMainForm.h"

#include "TApplication.h"
#include "TFramedPlacement.h"
#include "TMainPlace.h"
#include "WindowFrame.h"
#include "X11Window.h"

#include <QEvent>
#include <QWidget>

TBesideMainForm::TBesideMainForm(QWidget* window)
    : QObject(window), FWindow(window), FPlacement(new TFramedPlacement(window)) {
    window->installEventFilter(this);
    connect(FPlacement, &TFramedPlacement::PlaceAgain, this, &TBesideMainForm::Place);
}

QPoint TBesideMainForm::MainClientCorner(const QWidget* mainForm) {
    return TMainPlace::ClientAreaOf(mainForm)->mapToGlobal(QPoint(0, 0));
}

bool TBesideMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow && event->type() == QEvent::Show && !FPlaced) {
        FPlaced = true;
        Place();
    }
    return false;
}

void TBesideMainForm::Place() {
    const QWidget* mainForm = TApplication::MainFormNow();
    if (!FWindow || !mainForm || !mainForm->isVisible())
        return;
    const QMargins frame = FPlacement->Frame(mainForm);
    const QRect outer(MainClientCorner(mainForm), FWindow->size().grownBy(frame));
    const QPoint corner = TMainPlace::Of(mainForm).KeptOnWorkArea(outer);
    PlaceOuterCorner(FWindow, corner, frame);
    if (corner == outer.topLeft())
        PlaceOnDevicePixels(mainForm);
    FPlacement->Placed();
}

// Under a scale factor a frame one screen pixel wide is two thirds or half a layout pixel, and
// the corner placed in layout pixels misses the client area's corner by one screen pixel; once the
// frame is told, the corner is placed again in the screen's own pixels.
void TBesideMainForm::PlaceOnDevicePixels(const QWidget* mainForm) {
    if (FWindow->devicePixelRatioF() == 1.0 || !FPlacement->FrameKnown())
        return;
    QPoint corner;
    if (DevicePixelsOf(TMainPlace::ClientAreaOf(mainForm), &corner))
        MoveOuterCornerToDevicePixels(FWindow, corner);
}
