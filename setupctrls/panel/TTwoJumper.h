#pragma once

#include "SetupTypes.h"
#include "TComponentState.h"

#include <QImage>
#include <QWidget>

class TRadioPanel;

// A drawn two-pin jumper: a pin header base with two pins, open, or closed under a shunt. A
// click toggles it; inside an option panel with its radio rule on, the panel then opens all the
// other jumpers. The jumper is drawn upright and then turned to its orientation.
class TTwoJumper : public QWidget, public TComponentState {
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

    bool Closed() const { return FClosed; }
    void SetClosed(bool value);
    TColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(TColor value);
    TColor PinColor() const { return FPinColor; }
    void SetPinColor(TColor value);
    TColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(TColor value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // Toggles the jumper, lets an exact option panel apply its radio rule, then fires OnClick.
    virtual void Click();

    // Fired by every click, after the toggle and the radio rule.
    TNotifyEvent OnClick;

    // The finished drawing as last painted: kept between paints and made again only when what
    // it shows has changed.
    const QImage& ShownBitmap() const { return FShownBitmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TRadioPanel* ExactRadioPanel() const;
    void ClosedChanged();
    QColor BackgroundColor() const;
    void DrawUpright(int width, int height);
    void OrientDrawing();

    // Everything the drawing shows; equal keys give equal drawings. The body is filled with the
    // base colour while open and with the jumper colour while closed, never both.
    struct TDrawingKey {
        bool Closed = false;
        TColor Fill = 0;
        TColor PinColor = 0;
        TBorderStyle BorderStyle = bsSingle;
        TOrientationType Orientation = otUp;
        QSize DeviceSize;
        qreal Ratio = 0;
        QRgb Background = 0;
        bool operator==(const TDrawingKey&) const = default;
    };
    TDrawingKey DrawingKey(const QSize& deviceSize, qreal ratio) const;
    void Draw(const TDrawingKey& key);

    TOrientationType FOrientation = otUp;
    bool FClosed = false;
    QImage FShownBitmap;
    QImage FDrawBitmap;
    TDrawingKey FDrawnKey;
    bool FSwapPending = false;
    bool FPainted = false;
    TColor FBaseColor = 0x00808080;
    TColor FJumperColor = 0x00000080;
    TColor FPinColor = 0x0000FFFF;
    TBorderStyle FBorderStyle = bsSingle;
    bool FLeftPressed = false;
};
