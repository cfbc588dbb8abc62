#pragma once

#include "setupctrls_export.h"

#include "Anchors.h"
#include "SetupTypes.h"
#include "TComponentState.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class TRadioPanelPrivate;
class TTwoJumper;

// The option panel: a borderless container for the controls that explain one option of the
// card, with the option's explanatory lines. Laid out hidden in the main window, it is moved
// into its spot's popup window when that is built. With its radio rule on, a click on one of
// its jumpers closes exactly that jumper and opens the others.
class SETUPCTRLS_EXPORT TRadioPanel : public QWidget, public TComponentState {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE SetRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE SetMemoHeight)
    Q_PROPERTY(SetupEnums::TAnchors FinalAnchors READ FinalAnchors WRITE SetFinalAnchors)
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    explicit TRadioPanel(QWidget* parent = nullptr);
    ~TRadioPanel() override;

    bool RadioEnabled() const;
    void SetRadioEnabled(bool value);
    const QStringList& Lines() const;
    // The panel keeps its own copy; a status memo that was already filled keeps its text.
    void SetLines(const QStringList& value);
    int MemoHeight() const;
    void SetMemoHeight(int value);
    SetupEnums::TAnchors FinalAnchors() const;
    void SetFinalAnchors(SetupEnums::TAnchors value);
    TBevelCut BevelOuter() const;
    void SetBevelOuter(TBevelCut value);
    TColor Color() const;
    void SetColor(TColor value);

    // Set by the popup window once the panel sits in it, after it has set the panel's anchors.
    bool InPopup() const;
    void SetInPopup(bool value);

    // In a designer: the panel has been marked as hidden at run time, at its first paint there.
    bool DesignHidden() const;

    // The radio rule, run after the clicked jumper has toggled itself.
    void JumperClicked(TTwoJumper* jumper);

    // The popup window's status memo, stored by the popup when it is built; the panel never
    // reads it.
    QPlainTextEdit* StatusMemo() const;
    void SetStatusMemo(QPlainTextEdit* memo);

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
    // The panel's state lives in the library alone, so that a later release can change it
    // without rebuilding the templates that lay panels out.
    const std::unique_ptr<TRadioPanelPrivate> d;
};
