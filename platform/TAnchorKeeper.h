#pragma once

#include "setupctrls_export.h"

#include "Anchors.h"

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps one control's anchored distances while its parent is resized. It lives as a child of
// the control, so it goes with it; re-anchoring replaces the rule it keeps.
class SETUPCTRLS_TESTS_EXPORT TAnchorKeeper : public QObject {
    Q_OBJECT

public:
    TAnchorKeeper(QWidget* control, SetupEnums::TAnchors anchors);

    SetupEnums::TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(SetupEnums::TAnchors anchors);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Record();
    void Apply();
    static void Axis(bool nearEdge, bool farEdge, int start, int length, int oldSpan, int newSpan,
                     int* newStart, int* newLength);

    QWidget* FControl;
    QWidget* FWatchedParent = nullptr;
    SetupEnums::TAnchors FAnchors;
    QRect FOriginal;
    QSize FParentOriginal;
    bool FApplying = false;
};
