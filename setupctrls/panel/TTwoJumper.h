#pragma once

#include "setupctrls_export.h"

#include "SetupTypes.h"
#include "TComponentState.h"

#include <QImage>
#include <QWidget>

#include <memory>

class TRadioPanel;
class TTwoJumperPrivate;

/// \file
/// The drawn two-pin jumper.

/// A drawn two-pin jumper: a pin header base with two pins, open, or closed under a shunt.
///
/// A click toggles it; inside an option panel (TRadioPanel) with its radio rule on, the panel
/// then opens all the other jumpers. The jumper is drawn upright and then turned to its
/// Orientation. To mirror a check box without code, connect in Designer the check box's
/// `toggled(bool)` to the jumper's setClosed(bool) and the jumper's ClosedChanged(bool) to the
/// check box's `setChecked(bool)`; each side then follows the other.
class SETUPCTRLS_EXPORT TTwoJumper : public QWidget, public TComponentState {
    Q_OBJECT
    /// Whether the shunt closes the two pins.
    Q_PROPERTY(bool Closed READ Closed WRITE setClosed NOTIFY ClosedChanged)
    /// The colour of the pin header's base, $00BBGGRR.
    Q_PROPERTY(TColor BaseColor READ BaseColor WRITE setBaseColor NOTIFY BaseColorChanged)
    /// The colour of the pins, $00BBGGRR.
    Q_PROPERTY(TColor PinColor READ PinColor WRITE setPinColor NOTIFY PinColorChanged)
    /// The colour of the shunt, $00BBGGRR.
    Q_PROPERTY(TColor JumperColor READ JumperColor WRITE setJumperColor NOTIFY JumperColorChanged)
    /// The side to which the top edge of the upright drawing is turned.
    Q_PROPERTY(SetupEnums::TOrientationType Orientation READ Orientation WRITE setOrientation NOTIFY
                   OrientationChanged)
    /// Whether a one-pixel frame is drawn around the jumper.
    Q_PROPERTY(SetupEnums::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle NOTIFY
                   BorderStyleChanged)

public:
    /// An open jumper, upright, in the default colours.
    explicit TTwoJumper(QWidget* parent = nullptr);
    ~TTwoJumper() override;

    /// Whether the jumper is closed.
    bool Closed() const;
    /// The base's colour.
    TColor BaseColor() const;
    /// Sets the base's colour; repaints.
    void setBaseColor(TColor value);
    /// The pins' colour.
    TColor PinColor() const;
    /// Sets the pins' colour; repaints.
    void setPinColor(TColor value);
    /// The shunt's colour.
    TColor JumperColor() const;
    /// Sets the shunt's colour; repaints.
    void setJumperColor(TColor value);
    /// The drawing's orientation.
    SetupEnums::TOrientationType Orientation() const;
    /// Turns the drawing; across the upright and lying orientations width and height are
    /// exchanged at the next paint.
    void setOrientation(SetupEnums::TOrientationType value);
    /// Whether a frame is drawn.
    SetupEnums::TBorderStyle BorderStyle() const;
    /// Sets the frame; repaints.
    void setBorderStyle(SetupEnums::TBorderStyle value);

    /// Toggles the jumper, lets an exact option panel apply its radio rule, then emits
    /// clicked(). A mouse click runs it; so may a template.
    virtual void Click();

    /// The finished drawing as last painted: kept between paints and made again only when what
    /// it shows has changed.
    const QImage& ShownBitmap() const;

public slots:
    /// Opens or closes the jumper and repaints it; emits ClosedChanged() on a change but never
    /// clicked(), and the radio rule does not run.
    void setClosed(bool value);

signals:
    /// Emitted by every click, after the toggle and the radio rule.
    void clicked();
    /// Closed changed, by a click, the radio rule or setClosed().
    void ClosedChanged(bool closed);
    /// BaseColor changed.
    void BaseColorChanged(TColor value);
    /// PinColor changed.
    void PinColorChanged(TColor value);
    /// JumperColor changed.
    void JumperColorChanged(TColor value);
    /// Orientation changed.
    void OrientationChanged(SetupEnums::TOrientationType value);
    /// BorderStyle changed.
    void BorderStyleChanged(SetupEnums::TBorderStyle value);
    /// A mouse button went down on the jumper, at `x`, `y` in its coordinates.
    void mousePressed(Qt::MouseButton button, TShiftState shift, int x, int y);
    /// The pointer moved over the jumper with a button held.
    void mouseMoved(TShiftState shift, int x, int y);
    /// A mouse button went up; after clicked() when the press and release made a click.
    void mouseReleased(Qt::MouseButton button, TShiftState shift, int x, int y);

protected:
    /// Draws the jumper at the screen's own resolution, turned to its Orientation.
    void paintEvent(QPaintEvent* event) override;
    /// Emits mousePressed(); a left press may become a click.
    void mousePressEvent(QMouseEvent* event) override;
    /// A left release on the jumper after a left press there clicks it (Click()); then emits
    /// mouseReleased().
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Emits mouseMoved().
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TRadioPanel* ExactRadioPanel() const;
    void ClosedUpdated();
    QColor BackgroundColor() const;

    // The state and the kept drawing live in the library alone, so that a later release can
    // change them without rebuilding the templates that lay jumpers out.
    const std::unique_ptr<TTwoJumperPrivate> d;
};
