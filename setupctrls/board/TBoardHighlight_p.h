#pragma once

// The state of a spot, which only the library's own sources read and write. It is not installed:
// a release can change it without rebuilding the templates that lay spots out. The spot's four
// sources share it, and a spot reads another group member's state through it.
#include "SetupTypes.h"
#include "TNamedReference.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"

#include <QHash>
#include <QImage>
#include <QMenuBar>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>

class TLeaveGrace;

class TBoardHighlightPrivate {
public:
    explicit TBoardHighlightPrivate(TLeaveGrace* leaveGrace) : FLeaveGrace(leaveGrace) {}

    QImage FIdleImage;
    // Made when first shown or asked for (most spots are never hovered), from what the first
    // paint captured and with the ring it drew then: null until that.
    QImage FBrightImage;
    QImage FHotImage;
    QImage FUnder;
    TColor FLookColor = 0;
    float FLookBrightLevel = 0;
    float FLookHotLevel = 0;
    bool FLookHasRing = false;
    float FIdleLevel = 0;
    float FBrightLevel = 0;
    float FHotLevel = 0;
    TColor FColor = 0;
    SetupEnums::THighlightType FHighlightType = SetupEnums::htOptions;
    bool FHovered = false;
    QPointer<TPopupForm> FPopup;
    QString FTitle;
    QString FPopupCaption;
    QString FMenuItemName;
    QPointer<QMenuBar> FMainMenu;
    bool FSetUpDone = false;
    // The spot's item is made once, by the board's first paint or by the spot's own.
    bool FMenuSetUpDone = false;
    // While the board sets up all its spots' items: the component names the form holds, kept up
    // to date by the names the set-up gives, so that naming need not walk the form each time.
    QSet<QString>* FTakenNames = nullptr;
    // In the same pass: the captions each menu holds, kept up to date by the items the set-up
    // adds, so that finding a spot's item need not walk its menu each time.
    QHash<const QMenu*, QSet<QString>>* FMenuCaptions = nullptr;
    bool FCreatePopup = true;
    bool FPinned = false;
    TNamedReference<TRadioPanel> FRadioPanel;
    bool FActive = false;
    bool FPressed = false;
    // The pinned state screen readers were last told of.
    bool FAnnouncedPinned = false;
    // Where the pointer was last seen on the spot, in screen coordinates.
    QPoint FPointer;
    bool FPointerSeen = false;
    // A child of the spot, which deletes it.
    TLeaveGrace* FLeaveGrace;
};
