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

/// \file
/// The option panel shown in a spot's popup.

/// The option panel: a borderless container for the controls that explain one option of the
/// card, with the option's explanatory lines.
///
/// Laid out hidden in the main window, it is moved into its spot's popup window (TPopupForm)
/// when that is built; a TBoardHighlight names it in its RadioPanel property. With its radio
/// rule on (RadioEnabled), a click on one of its jumpers (TTwoJumper) closes exactly that jumper
/// and opens the others.
class SETUPCTRLS_EXPORT TRadioPanel : public QWidget, public TComponentState {
    Q_OBJECT
    /// Whether a click on a jumper opens every other jumper of the panel.
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE setRadioEnabled NOTIFY RadioEnabledChanged)
    /// The explanatory lines the popup shows in its memo below the panel.
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines NOTIFY LinesChanged)
    /// The height of the popup's memo.
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE setMemoHeight NOTIFY MemoHeightChanged)
    /// The edges of the popup the panel keeps its distance to once it sits in the popup.
    Q_PROPERTY(SetupEnums::TAnchors FinalAnchors READ FinalAnchors WRITE setFinalAnchors NOTIFY
                   FinalAnchorsChanged)
    /// The panel's outer bevel.
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter NOTIFY BevelOuterChanged)
    /// The panel's colour, $00BBGGRR; its jumpers take it as their background.
    Q_PROPERTY(TColor Color READ Color WRITE setColor NOTIFY ColorChanged)

public:
    /// The outer bevel's kinds.
    enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
    Q_ENUM(TBevelCut)

    /// An empty panel with the radio rule off.
    explicit TRadioPanel(QWidget* parent = nullptr);
    ~TRadioPanel() override;

    /// Whether the radio rule is on.
    bool RadioEnabled() const;
    /// Turns the radio rule on or off.
    void setRadioEnabled(bool value);
    /// The explanatory lines.
    const QStringList& Lines() const;
    /// Sets the lines; the panel keeps its own copy, and a popup memo already filled keeps its
    /// text.
    void setLines(const QStringList& value);
    /// The popup memo's height.
    int MemoHeight() const;
    /// Sets the popup memo's height; takes effect when the popup is built.
    void setMemoHeight(int value);
    /// The anchors the panel takes in its popup.
    SetupEnums::TAnchors FinalAnchors() const;
    /// Sets the anchors the panel takes in its popup; at once when it is there already.
    void setFinalAnchors(SetupEnums::TAnchors value);
    /// The outer bevel.
    TBevelCut BevelOuter() const;
    /// Sets the outer bevel; repaints.
    void setBevelOuter(TBevelCut value);
    /// The panel's colour.
    TColor Color() const;
    /// Sets the panel's colour; repaints the panel and its jumpers.
    void setColor(TColor value);

    /// The panel sits in its popup, anchored there.
    bool InPopup() const;
    /// Set by the popup window once the panel sits in it, after it has set the panel's anchors.
    void setInPopup(bool value);

    /// In a designer: the panel has been marked as hidden at run time, at its first paint there.
    bool DesignHidden() const;

    /// The radio rule, run after the clicked jumper has toggled itself: closes `jumper` and
    /// opens the panel's other jumpers, then emits radioChanged() if any jumper changed.
    void JumperClicked(TTwoJumper* jumper);

    /// The popup window's status memo, stored by the popup when it is built; the panel never
    /// reads it.
    QPlainTextEdit* StatusMemo() const;
    /// Stores the popup's memo.
    void setStatusMemo(QPlainTextEdit* memo);

signals:
    /// The radio rule changed another jumper or had to close the clicked one again; `jumper`
    /// is the clicked jumper.
    void radioChanged(TTwoJumper* jumper);
    /// The popup that holds the panel became the active window; the panel itself never emits
    /// it.
    void activated(QWidget* popup);
    /// The popup that holds the panel stopped being the active window.
    void deactivated(QWidget* popup);
    /// RadioEnabled changed.
    void RadioEnabledChanged(bool value);
    /// Lines changed.
    void LinesChanged(const QStringList& value);
    /// MemoHeight changed.
    void MemoHeightChanged(int value);
    /// FinalAnchors changed.
    void FinalAnchorsChanged(SetupEnums::TAnchors value);
    /// BevelOuter changed.
    void BevelOuterChanged(TRadioPanel::TBevelCut value);
    /// Color changed.
    void ColorChanged(TColor value);

protected:
    /// Fills the panel in its Color and draws its bevel; in Designer, a dotted edge says it is
    /// hidden at run time.
    void paintEvent(QPaintEvent* event) override;
    void DesigningChanged() override;

private:
    // The panel's state lives in the library alone, so that a later release can change it
    // without rebuilding the templates that lay panels out.
    const std::unique_ptr<TRadioPanelPrivate> d;
};
