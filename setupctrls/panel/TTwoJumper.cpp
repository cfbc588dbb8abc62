#include "TTwoJumper.h"

#include "TRadioPanel.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace SetupEnums;

namespace {

bool IsUpright(TOrientationType value) {
    return value == otUp || value == otDown;
}

// A rectangle given by its left, top and exclusive right and bottom edges, outlined one pixel
// wide in the pen colour and filled with the brush colour. Filled explicitly because Qt's own
// outline of a rectangle w wide covers w + 1 columns.
void FramedRect(QPainter& painter, int left, int top, int right, int bottom, const QColor& pen,
                const QColor& brush) {
    const QRect outer(left, top, right - left, bottom - top);
    painter.fillRect(outer, pen);
    painter.fillRect(outer.adjusted(1, 1, -1, -1), brush);
}

// An ellipse inscribed in left, top and exclusive right and bottom edges, filled without an
// outline: every pixel whose centre lies inside. Spelled out because Qt's aliased ellipse leaves
// out the top row of such a box, so the pins would not sit where they belong.
void FilledEllipse(QPainter& painter, int left, int top, int right, int bottom,
                   const QColor& colour) {
    const double centreX = (left + right) / 2.0;
    const double centreY = (top + bottom) / 2.0;
    const double radiusX = (right - left) / 2.0;
    const double radiusY = (bottom - top) / 2.0;
    if (radiusX <= 0 || radiusY <= 0)
        return;
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - centreY) / radiusY;
        const double half = radiusX * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        // Pixels x with |x + 0.5 - centreX| < half.
        const int first = static_cast<int>(std::floor(centreX - half - 0.5)) + 1;
        const int last = static_cast<int>(std::ceil(centreX + half - 0.5)) - 1;
        if (last >= first)
            painter.fillRect(first, y, last - first + 1, 1, colour);
    }
}

// A rectangle with rounded corners in left, top and exclusive right and bottom edges, each corner
// a quarter of an ellipse cornerWidth x cornerHeight, outlined one pixel wide and filled. Decided
// pixel by pixel from the pixel's centre, so the shape is the same on both sides and at top and
// bottom; Qt's aliased rounded rectangle is not. The pixels are written straight into the image:
// a painter call for each of them made this most of the cost of a popup's first paint. Whether a
// pixel lies inside is decided once for each pixel and the ring around the bounds, and looked up
// for its neighbours: deciding it afresh for each of them was most of a jumper's drawing.
void FramedRoundRect(QImage& image, int left, int top, int right, int bottom, int cornerWidth,
                     int cornerHeight, const QColor& pen, const QColor& brush) {
    const double rx = cornerWidth / 2.0;
    const double ry = cornerHeight / 2.0;
    auto inside = [=](int x, int y) {
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        if (rx <= 0 || ry <= 0)
            return true;
        const double px = x + 0.5;
        const double py = y + 0.5;
        const double dx = std::max({0.0, left + rx - px, px - (right - rx)}) / rx;
        const double dy = std::max({0.0, top + ry - py, py - (bottom - ry)}) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    const QRect bounds = QRect(left, top, right - left, bottom - top).intersected(image.rect());
    if (bounds.isEmpty())
        return;
    // One pixel more on every side, so that each pixel of the bounds has its four neighbours.
    const QRect marked = bounds.adjusted(-1, -1, 1, 1);
    std::vector<std::uint8_t> in(static_cast<std::size_t>(marked.width()) * marked.height());
    auto at = [&marked, &in](int x, int y) -> std::uint8_t& {
        return in[static_cast<std::size_t>(y - marked.top()) * marked.width() +
                  (x - marked.left())];
    };
    for (int y = marked.top(); y <= marked.bottom(); ++y) {
        for (int x = marked.left(); x <= marked.right(); ++x)
            at(x, y) = inside(x, y) ? 1 : 0;
    }
    const QRgb penPixel = pen.rgb();
    const QRgb brushPixel = brush.rgb();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (!at(x, y))
                continue;
            const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
            row[x] = edge ? penPixel : brushPixel;
        }
    }
}

} // namespace

// The jumper's state and the drawing it keeps between paints. The drawing is made here from
// that state and the background the jumper finds behind it.
class TTwoJumperPrivate {
public:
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
    TDrawingKey DrawingKey(const QSize& deviceSize, qreal ratio, const QColor& background) const;
    void Draw(const TDrawingKey& key, const QColor& background);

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

private:
    void DrawUpright(int width, int height, const QColor& background);
    void OrientDrawing();
};

void TTwoJumperPrivate::DrawUpright(int width, int height, const QColor& background) {
    const int W = width;
    const int H = height;
    FDrawBitmap = QImage(W, H, QImage::Format_RGB32);
    FDrawBitmap.fill(background);

    const QColor fill = ColorOf(FClosed ? FJumperColor : FBaseColor);
    const QColor outline = FBorderStyle == bsSingle ? QColor(Qt::black) : fill;
    // The header base leaves one pixel of background around it.
    if (!FClosed)
        FramedRoundRect(FDrawBitmap, 1, 1, W - 1, H - 1, H / 2, H / 2, outline, fill);
    QPainter painter(&FDrawBitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (FClosed)
        FramedRect(painter, 0, 0, W, H, outline, fill);

    const int p = static_cast<int>(std::lrint(W / 3.5));
    const int c = p + 1;
    const int r = std::min(p / 3, static_cast<int>(std::lrint(H / 4.0)));
    const int m = H / 2;
    const QColor pin = ColorOf(FPinColor);
    FilledEllipse(painter, c - r, m - r, c + r, m + r, pin);
    FilledEllipse(painter, W - c - r, m - r, W - c + r, m + r, pin);
}

void TTwoJumperPrivate::OrientDrawing() {
    const int W = FDrawBitmap.width();
    const int H = FDrawBitmap.height();
    if (IsUpright(FOrientation))
        FShownBitmap = QImage(W, H, QImage::Format_RGB32);
    else
        FShownBitmap = QImage(H, W, QImage::Format_RGB32);
    // The rows are reached through the image's own memory: asking the image for a writable row
    // for every pixel cost more than the turning itself.
    auto* shown = reinterpret_cast<QRgb*>(FShownBitmap.bits());
    const qsizetype stride = FShownBitmap.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int y = 0; y < H; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(FDrawBitmap.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            int toX = x;
            int toY = y;
            switch (FOrientation) {
            case otUp:
                break;
            case otDown:
                toX = W - 1 - x;
                toY = H - 1 - y;
                break;
            case otLeft:
                toX = y;
                toY = W - 1 - x;
                break;
            case otRight:
                toX = H - 1 - y;
                toY = x;
                break;
            }
            shown[toY * stride + toX] = source[x];
        }
    }
}

TTwoJumperPrivate::TDrawingKey TTwoJumperPrivate::DrawingKey(const QSize& deviceSize, qreal ratio,
                                                             const QColor& background) const {
    TDrawingKey key;
    key.Closed = FClosed;
    key.Fill = FClosed ? FJumperColor : FBaseColor;
    key.PinColor = FPinColor;
    key.BorderStyle = FBorderStyle;
    key.Orientation = FOrientation;
    key.DeviceSize = deviceSize;
    key.Ratio = ratio;
    key.Background = background.rgb();
    return key;
}

void TTwoJumperPrivate::Draw(const TDrawingKey& key, const QColor& background) {
    const QSize device = key.DeviceSize;
    if (IsUpright(FOrientation))
        DrawUpright(device.width(), device.height(), background);
    else
        DrawUpright(device.height(), device.width(), background);
    OrientDrawing();
    FShownBitmap.setDevicePixelRatio(key.Ratio);
    FDrawnKey = key;
}

TTwoJumper::TTwoJumper(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TTwoJumperPrivate>()) {
    resize(34, 18);
}

TTwoJumper::~TTwoJumper() = default;

bool TTwoJumper::Closed() const {
    return d->FClosed;
}

TColor TTwoJumper::BaseColor() const {
    return d->FBaseColor;
}

TColor TTwoJumper::PinColor() const {
    return d->FPinColor;
}

TColor TTwoJumper::JumperColor() const {
    return d->FJumperColor;
}

TOrientationType TTwoJumper::Orientation() const {
    return d->FOrientation;
}

TBorderStyle TTwoJumper::BorderStyle() const {
    return d->FBorderStyle;
}

const QImage& TTwoJumper::ShownBitmap() const {
    return d->FShownBitmap;
}

void TTwoJumper::setClosed(bool value) {
    if (d->FClosed == value)
        return;
    d->FClosed = value;
    ClosedUpdated();
}

void TTwoJumper::ClosedUpdated() {
    update();
    // Screen readers hear the jumper's checked state change like a check box's.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    emit ClosedChanged(d->FClosed);
}

void TTwoJumper::setBaseColor(TColor value) {
    if (d->FBaseColor == value)
        return;
    d->FBaseColor = value;
    update();
    emit BaseColorChanged(value);
}

void TTwoJumper::setPinColor(TColor value) {
    if (d->FPinColor == value)
        return;
    d->FPinColor = value;
    update();
    emit PinColorChanged(value);
}

void TTwoJumper::setJumperColor(TColor value) {
    if (d->FJumperColor == value)
        return;
    d->FJumperColor = value;
    update();
    emit JumperColorChanged(value);
}

void TTwoJumper::setBorderStyle(TBorderStyle value) {
    if (d->FBorderStyle == value)
        return;
    d->FBorderStyle = value;
    update();
    emit BorderStyleChanged(value);
}

void TTwoJumper::setOrientation(TOrientationType value) {
    if (d->FOrientation == value)
        return;
    // Turning back across before the next paint cancels the pending exchange, so the control
    // never ends up with a size that does not fit its orientation.
    if (IsUpright(d->FOrientation) != IsUpright(value))
        d->FSwapPending = !d->FSwapPending;
    d->FOrientation = value;
    update();
    emit OrientationChanged(value);
}

TRadioPanel* TTwoJumper::ExactRadioPanel() const {
    QWidget* parent = parentWidget();
    if (!parent || qstrcmp(parent->metaObject()->className(), "TRadioPanel") != 0)
        return nullptr;
    return qobject_cast<TRadioPanel*>(parent);
}

void TTwoJumper::Click() {
    d->FClosed = !d->FClosed;
    ClosedUpdated();
    if (TRadioPanel* panel = ExactRadioPanel(); panel && panel->RadioEnabled())
        panel->JumperClicked(this);
    emit clicked();
}

void TTwoJumper::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        d->FLeftPressed = true;
    event->accept();
    const QPoint at = event->position().toPoint();
    emit mousePressed(event->button(), {event->modifiers(), event->buttons()}, at.x(), at.y());
}

void TTwoJumper::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMoved({event->modifiers(), event->buttons()}, at.x(), at.y());
}

void TTwoJumper::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // As a click is a press and a release on the control, it comes before the release is told.
    if (event->button() == Qt::LeftButton) {
        const bool pressedHere = d->FLeftPressed;
        d->FLeftPressed = false;
        if (pressedHere && rect().contains(at))
            Click();
    }
    emit mouseReleased(event->button(), {event->modifiers(), event->buttons()}, at.x(), at.y());
}

QColor TTwoJumper::BackgroundColor() const {
    if (TRadioPanel* panel = ExactRadioPanel())
        return ColorOf(panel->Color());
    return QGuiApplication::palette().color(QPalette::Button);
}

void TTwoJumper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive())
        return;
    const int CW = width();
    const int CH = height();
    // The surface actually painted on tells the pixel density, also when the control is
    // rendered into an image of its own; the drawing is made at that many pixels, not scaled.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    // Redrawing pixel by pixel and turning the drawing at every paint cost a popup with eight
    // jumpers more than its own window; the finished drawing is kept instead.
    const QColor background = BackgroundColor();
    const TTwoJumperPrivate::TDrawingKey key =
        d->DrawingKey(QSize(qCeil(CW * ratio), qCeil(CH * ratio)), ratio, background);
    if (d->FShownBitmap.isNull() || !(key == d->FDrawnKey))
        d->Draw(key, background);

    // A stored layout already gives the size that fits the orientation, so only a change made
    // after the first paint exchanges width and height. The exchange repaints at the new size.
    if (d->FSwapPending) {
        d->FSwapPending = false;
        if (d->FPainted)
            resize(CH, CW);
    }

    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, d->FShownBitmap);
    d->FPainted = true;
}
