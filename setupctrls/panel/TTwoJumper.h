#pragma once

#include "setupctrls_export.h"

#include "SetupTypes.h"
#include "TComponentState.h"

#include <QImage>
#include <QWidget>

#include <memory>

class TRadioPanel;
class TTwoJumperPrivate;

// A drawn two-pin jumper: a pin header base with two pins, open, or closed under a shunt. A
// click toggles it; inside an option panel with its radio rule on, the panel then opens all the
// other jumpers. The jumper is drawn upright and then turned to its orientation.
class SETUPCTRLS_EXPORT TTwoJumper : public QWidget, public TComponentState {
    Q_OBJECT
    Q_PROPERTY(bool Closed READ Closed WRITE SetClosed)
    Q_PROPERTY(TColor BaseColor READ BaseColor WRITE SetBaseColor)
    Q_PROPERTY(TColor PinColor READ PinColor WRITE SetPinColor)
    Q_PROPERTY(TColor JumperColor READ JumperColor WRITE SetJumperColor)
    Q_PROPERTY(SetupEnums::TOrientationType Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(SetupEnums::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)

public:
    explicit TTwoJumper(QWidget* parent = nullptr);
    ~TTwoJumper() override;

    bool Closed() const;
    void SetClosed(bool value);
    TColor BaseColor() const;
    void SetBaseColor(TColor value);
    TColor PinColor() const;
    void SetPinColor(TColor value);
    TColor JumperColor() const;
    void SetJumperColor(TColor value);
    SetupEnums::TOrientationType Orientation() const;
    void SetOrientation(SetupEnums::TOrientationType value);
    SetupEnums::TBorderStyle BorderStyle() const;
    void SetBorderStyle(SetupEnums::TBorderStyle value);

    // Toggles the jumper, lets an exact option panel apply its radio rule, then fires OnClick.
    virtual void Click();

    // Fired by every click, after the toggle and the radio rule.
    TNotifyEvent OnClick;

    // The finished drawing as last painted: kept between paints and made again only when what
    // it shows has changed.
    const QImage& ShownBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TRadioPanel* ExactRadioPanel() const;
    void ClosedChanged();
    QColor BackgroundColor() const;

    // The state and the kept drawing live in the library alone, so that a later release can
    // change them without rebuilding the templates that lay jumpers out.
    const std::unique_ptr<TTwoJumperPrivate> d;
};
