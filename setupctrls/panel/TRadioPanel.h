#pragma once

#include "Anchors.h"
#include "SetupTypes.h"
#include "TComponentState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class TTwoJumper;

// The option panel: a borderless container for the controls that explain one option of the
// card, with the option's explanatory lines. Laid out hidden in the main window, it is moved
// into its spot's popup window when that is built. With its radio rule on, a click on one of
// its jumpers closes exactly that jumper and opens the others.
class TRadioPanel : public QWidget, public TComponentState {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE SetRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE SetMemoHeight)
    Q_PROPERTY(TAnchors FinalAnchors READ FinalAnchors WRITE SetFinalAnchors)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    explicit TRadioPanel(QWidget* parent = nullptr);
    ~TRadioPanel() override;

    bool RadioEnabled() const { return FRadioEnabled; }
    void SetRadioEnabled(bool value);
    const QStringList& Lines() const { return FLines; }
    // The panel keeps its own copy; a status memo that was already filled keeps its text.
    void SetLines(const QStringList& value);
    int MemoHeight() const { return FMemoHeight; }
    void SetMemoHeight(int value);
    TAnchors FinalAnchors() const { return FFinalAnchors; }
    void SetFinalAnchors(TAnchors value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    // Set by the popup window once the panel sits in it, after it has set the panel's anchors.
    bool InPopup() const { return FInPopup; }
    void SetInPopup(bool value) { FInPopup = value; }

    // In a designer: the panel has been marked as hidden at run time, at its first paint there.
    bool DesignHidden() const { return FDesignHidden; }

    // The radio rule, run after the clicked jumper has toggled itself.
    void JumperClicked(TTwoJumper* jumper);

    // The popup window's status memo, stored by the popup when it is built; the panel never
    // reads it.
    QPlainTextEdit* StatusMemo() const { return FStatusMemo; }
    void SetStatusMemo(QPlainTextEdit* memo) { FStatusMemo = memo; }

    // Fired by JumperClicked with the clicked jumper as sender, when the rule changed another
    // jumper or had to close the clicked one again.
    TRadioPanelChangeEvent OnRadioChange;
    // Never fired by the panel: the popup window fires them as its own activation events.
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void paintEvent(QPaintEvent* event) override;
    void DesigningChanged() override;

private:
    QPointer<QPlainTextEdit> FStatusMemo;
    bool FRadioEnabled = false;
    QStringList FLines;
    int FMemoHeight = 58;
    TAnchors FFinalAnchors = akLeft | akTop;
    bool FInPopup = false;
    TBevelCut FBevelOuter = bvNone;
    TColor FColor = 0;
    bool FDesignHidden = false;
};
