// Draws the photograph of the card's component side that the settings utility shows, and writes
// it as a baseline JFIF JPEG. Everything is drawn from fixed numbers and a fixed random seed, and
// the silk-screen and chip lettering is drawn as strokes rather than with a system font, so the
// same build produces the same picture on every machine.
//
// The same drawing is also rendered at twice the size for screens with two device pixels per
// layout pixel: every shape is drawn again at the finer resolution, so chip markings and
// silk-screen lettering stay crisp there instead of being an enlargement of the small picture.
//
// Usage: boardgen OUTPUT.jpg [LARGE.jpg]

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Width and height are in picture pixels, the unit of all drawing coordinates below. Layer
// multiplies them by the scale to get device pixels.
constexpr int kWidth = 600;
constexpr int kHeight = 553;
constexpr std::uint32_t kSeed = 4108;
// The program embeds the picture, so keep it near 60 KB; the quality is picked to land here.
constexpr long kTargetBytes = 62000;

// Pitch of 0.1 inch at the picture's scale of about 3.3 pixels per millimetre.
constexpr double kPitch = 8.4;

const QColor kMask(20, 84, 50);
const QColor kTrace(52, 134, 72);
const QColor kSilk(232, 236, 226);
const QColor kTin(196, 198, 194);
const QColor kMarking(150, 152, 150);

// ---------------------------------------------------------------------------------------------
// Random numbers: only the raw engine output is used, because the standard distributions are
// free to differ between library implementations.

double Uniform(std::mt19937& rng) {
    // The engine yields 32-bit values, so dividing by 2 to the power of 32 gives a result from 0
    // up to, but not including, 1.
    return rng() / 4294967296.0;
}

// Takes one number from the engine. The count matters, because all later random choices depend on
// how many numbers were taken before them.
double Range(std::mt19937& rng, double lo, double hi) {
    return lo + (hi - lo) * Uniform(rng);
}

double Gauss(std::mt19937& rng) {
    // The logarithm of 0 is infinite. The smallest non-zero draw is about 2.3e-10, so the floor of
    // 1e-12 replaces nothing but an exact 0 and limits the result to about 7.4 in either
    // direction.
    const double u1 = std::max(Uniform(rng), 1e-12);
    const double u2 = Uniform(rng);
    // The Box-Muller transform: two uniform numbers give one normally distributed value with mean
    // 0 and deviation 1. Its sine twin is not used, so each call costs two draws.
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

// ---------------------------------------------------------------------------------------------
// Stroke lettering on a 4 x 6 grid, y downwards.

struct GlyphDef {
    char ch;
    const char* strokes; // polylines separated by '|', points "x,y" separated by spaces
};

constexpr GlyphDef kGlyphs[] = {
    {'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6"},
    {'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 3,0 4,1 4,2 3,3"},
    {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    {'D', "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
    {'E', "4,0 0,0 0,6 4,6|0,3 3,3"},
    {'F', "4,0 0,0 0,6|0,3 3,3"},
    {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2"},
    {'H', "0,0 0,6|4,0 4,6|0,3 4,3"},
    {'I', "1,0 3,0|2,0 2,6|1,6 3,6"},
    {'J', "4,0 4,5 3,6 1,6 0,5"},
    {'K', "0,0 0,6|4,0 0,4|1.4,2.9 4,6"},
    {'L', "0,0 0,6 4,6"},
    {'M', "0,6 0,0 2,3 4,0 4,6"},
    {'N', "0,6 0,0 4,6 4,0"},
    {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    {'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.5,4.5 4,6"},
    {'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6"},
    {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'T', "0,0 4,0|2,0 2,6"},
    {'U', "0,0 0,5.3 0.7,6 3.3,6 4,5.3 4,0"},
    {'V', "0,0 2,6 4,0"},
    {'W', "0,0 1,6 2,3 3,6 4,0"},
    {'X', "0,0 4,6|4,0 0,6"},
    {'Y', "0,0 2,3 4,0|2,3 2,6"},
    {'Z', "0,0 4,0 0,6 4,6"},
    {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3.4,0.8 0.6,5.2"},
    {'1', "1,1 2,0 2,6|1,6 3,6"},
    {'2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
    {'3', "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1.5,3 3,3"},
    {'4', "3,6 3,0 0,4 4,4"},
    {'5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'6', "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
    {'7', "0,0 4,0 1.5,6"},
    {'8', "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    {'9', "1,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2 1,3 4,3"},
    {'-', "1,3 3,3"},
    {'+', "2,1 2,5|0,3 4,3"},
    {'.', "2,5.6 2,6"},
    {'/', "4,0 0,6"},
    {':', "2,1.6 2,2|2,5.6 2,6"},
};

const char* GlyphStrokes(QChar ch) {
    for (const GlyphDef& glyph : kGlyphs) {
        // Lower-case letters find their capital here. A character outside Latin-1 converts to 0,
        // which matches no entry.
        if (glyph.ch == ch.toUpper().toLatin1())
            return glyph.strokes;
    }
    return "";
}

double TextWidth(const QString& text, double height) {
    const double unit = height / 6.0;
    // A character takes a cell of 6 units, 4 for the glyph and 2 for the gap, and the last gap is
    // left off. Seven characters at height 8 are (42 - 2) * 8 / 6 = 53.3 wide. Without the test,
    // an empty text would come out 2 units below zero.
    return text.isEmpty() ? 0.0 : (text.size() * 6.0 - 2.0) * unit;
}

// Draws text whose top-left corner is at origin in the painter's current coordinates.
void DrawText(QPainter& painter, QPointF origin, double height, const QString& text,
              const QColor& color, double weight) {
    const double unit = height / 6.0;
    QPainterPath path;
    for (int i = 0; i < text.size(); ++i) {
        // The place follows from the index alone, so a character takes up its cell whether or not
        // it has a glyph.
        const double left = origin.x() + i * 6.0 * unit;
        const QStringList strokes =
            QString::fromLatin1(GlyphStrokes(text.at(i))).split('|', Qt::SkipEmptyParts);
        for (const QString& stroke : strokes) {
            const QStringList points = stroke.split(' ', Qt::SkipEmptyParts);
            // The first point of a polyline lifts the pen and the others draw. All characters
            // collect in one path, which is stroked once at the end.
            for (int p = 0; p < points.size(); ++p) {
                const QStringList xy = points.at(p).split(',');
                const QPointF point(left + xy.at(0).toDouble() * unit,
                                    origin.y() + xy.at(1).toDouble() * unit);
                if (p == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
        }
    }
    // The round caps matter for the full stop and the colon, whose strokes are just 0.4 units
    // long: the caps turn them into dots.
    painter.strokePath(path, QPen(color, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void DrawTextCentred(QPainter& painter, QPointF centre, double height, const QString& text,
                     const QColor& color, double weight) {
    const QPointF origin(centre.x() - TextWidth(text, height) / 2.0, centre.y() - height / 2.0);
    DrawText(painter, origin, height, text, color, weight);
}

void DrawSilkText(QPainter& painter, QPointF centre, double height, const QString& text) {
    // Below a height of 6.3 the weight stays at 0.9, so that small references remain readable.
    // Height 5 would otherwise give 0.71.
    DrawTextCentred(painter, centre, height, text, kSilk, std::max(0.9, height / 7.0));
}

// ---------------------------------------------------------------------------------------------
// Layers. Raised parts are drawn on their own layer so that their soft shadows can be blurred
// and laid on the board before the parts themselves go on top.

struct Layers {
    // The struct holds references; Compose owns the painters and the engine, and they must outlive
    // it. Drawing functions pick the layer by what a shape is, since the order in which Compose
    // stacks the layers decides what covers what.
    QPainter& board;  // laminate, copper under the mask, pads, silk-screen
    QPainter& shadow; // footprints of raised parts, blurred afterwards
    QPainter& parts;  // everything standing above the board
    // One engine serves all the drawing functions and then Develop. An extra draw anywhere changes
    // each random choice made after it.
    std::mt19937& rng;
};

void Place(Layers& layers, const QTransform& transform) {
    // setTransform replaces the earlier transform instead of adding to it, so calls to Place need
    // no undoing in between. The scaling for the device pixel ratio is kept apart by Qt and
    // survives.
    layers.board.setTransform(transform);
    layers.shadow.setTransform(transform);
    layers.parts.setTransform(transform);
}

void Unplace(Layers& layers) {
    // Parts end with this so that the next code can draw in picture coordinates again, as the
    // reference labels do.
    Place(layers, QTransform());
}

QTransform At(double x, double y, double angle = 0.0) {
    QTransform transform;
    // Qt applies the later call to a point first: the part turns about its own origin and then
    // moves. With an angle of -90 the point (0, -10) goes to (-10, 0), so the part's top end
    // points left in the picture.
    transform.translate(x, y);
    transform.rotate(angle);
    return transform;
}

// The light comes from the upper left, so a part of the given height throws its shadow down and
// to the right, further the taller it is.
void CastShadow(Layers& layers, const QTransform& placement, const QPainterPath& footprint,
                double height, int alpha = 150) {
    // The shift is multiplied on after the placement, so it acts in picture coordinates and a
    // turned part still throws its shadow down and to the right. A height of 5 shifts it by 2.75
    // and 3.75.
    QTransform shifted = placement * QTransform::fromTranslate(height * 0.55, height * 0.75);
    layers.shadow.setTransform(shifted);
    layers.shadow.fillPath(footprint, QColor(0, 0, 0, alpha));
    // The shadow painter goes back to the part's placement, in step with the other two, as a part
    // may cast more than one shadow.
    layers.shadow.setTransform(placement);
}

QPainterPath RectPath(const QRectF& rect, double radius = 0.0) {
    QPainterPath path;
    if (radius > 0.0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}

QLinearGradient Diagonal(const QRectF& rect, const QColor& light, const QColor& dark) {
    // The gradient uses the same local coordinates as the rectangle, so on a turned part it turns
    // as well.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0.0, light);
    gradient.setColorAt(1.0, dark);
    return gradient;
}

QLinearGradient Metal(QPointF from, QPointF to, const QColor& base) {
    // The bright stop lies close to the first point, so callers pass the lit side first. Only the
    // direction and distance between the points count: with (left, 0) and (right, 0) the shading
    // crosses the width and is the same at all heights.
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, base.darker(125));
    gradient.setColorAt(0.18, base.lighter(118));
    gradient.setColorAt(0.45, base);
    gradient.setColorAt(0.8, base.darker(112));
    gradient.setColorAt(1.0, base.darker(140));
    return gradient;
}

// ---------------------------------------------------------------------------------------------
// Copper and pads.

// An octilinear route from a to b: a straight run, one 45-degree run, then the rest straight.
// lead is the share of the straight run taken before the diagonal.
QPainterPath Route(QPointF a, QPointF b, double lead) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double sx = dx < 0 ? -1.0 : 1.0;
    const double sy = dy < 0 ? -1.0 : 1.0;
    // The shorter distance is covered wholly by the diagonal, and what is left of the longer one
    // is split by lead. From (0, 0) to (100, 30) with a lead of 0.3 the straight part is 70, so
    // the corners fall at (21, 0) and (51, 30).
    const double diagonal = std::min(std::abs(dx), std::abs(dy));
    const double straight = std::max(std::abs(dx), std::abs(dy)) - diagonal;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    // With equal distances the straight part is 0, so it does not matter which axis is chosen.
    // With one distance 0 the diagonal vanishes and the route is a plain line.
    const QPointF axis = horizontal ? QPointF(sx, 0) : QPointF(0, sy);
    QPainterPath path(a);
    const QPointF p1 = a + axis * (straight * lead);
    const QPointF p2 = p1 + QPointF(sx * diagonal, sy * diagonal);
    path.lineTo(p1);
    path.lineTo(p2);
    path.lineTo(b);
    return path;
}

void DrawTrace(Layers& layers, const QPainterPath& path, double width = 2.0) {
    QPainter& p = layers.board;
    p.strokePath(path, QPen(kTrace, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The mask settles into the gap beside a trace, leaving a faint bright edge on its upper side.
    p.strokePath(path.translated(-0.5, -0.6),
                 QPen(QColor(110, 190, 120, 90), width * 0.35, Qt::SolidLine, Qt::RoundCap));
}

void DrawVia(Layers& layers, QPointF centre, bool tented) {
    QPainter& p = layers.board;
    p.setPen(Qt::NoPen);
    // A tented via has the mask drawn over its ring and shows as a green disc with a dark dimple;
    // otherwise the bare tin ring and the open hole are drawn below.
    if (tented) {
        p.setBrush(QColor(46, 124, 68));
        p.drawEllipse(centre, 2.8, 2.8);
        p.setBrush(QColor(16, 60, 34));
        p.drawEllipse(centre, 1.1, 1.1);
        return;
    }
    // The gradient's centre sits above and to the left of the ring's, which puts the highlight on
    // the lit side. The solder joints and rivets use the same means.
    QRadialGradient ring(centre - QPointF(0.8, 0.8), 3.2);
    ring.setColorAt(0.0, kTin.lighter(115));
    ring.setColorAt(1.0, kTin.darker(130));
    p.setBrush(ring);
    p.drawEllipse(centre, 2.9, 2.9);
    p.setBrush(QColor(20, 24, 20));
    p.drawEllipse(centre, 1.1, 1.1);
}

// A through-hole pad with a soldered lead: a bright tin fillet around a darker lead end.
void DrawSolderJoint(QPainter& p, QPointF centre, double radius, bool square = false) {
    p.setPen(Qt::NoPen);
    // The square goes under the round fillet, so that just its corners show. Callers ask for it on
    // the first pin of a part.
    if (square) {
        p.setBrush(kTin.darker(115));
        p.drawRect(QRectF(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2));
    }
    QRadialGradient fillet(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.2);
    fillet.setColorAt(0.0, QColor(246, 246, 240));
    fillet.setColorAt(0.45, kTin);
    fillet.setColorAt(1.0, kTin.darker(150));
    p.setBrush(fillet);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(120, 122, 118));
    p.drawEllipse(centre, radius * 0.38, radius * 0.38);
}

void DrawSmdPad(QPainter& p, const QRectF& rect) {
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(rect, kTin.lighter(110), kTin.darker(125)));
    p.drawRect(rect);
}

void DrawSilkBox(QPainter& p, const QRectF& rect) {
    p.setPen(QPen(kSilk, 1.0));
    // Without clearing the brush the box would be filled with whatever colour was used last and
    // cover the pads inside it. The silk pen stays set afterwards, and DrawQfp draws its corner
    // dot with it.
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

// ---------------------------------------------------------------------------------------------
// Integrated circuits. Each is drawn centred on the origin of its placement.

void DrawIcBody(Layers& layers, const QRectF& body) {
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(body, QColor(52, 52, 56), QColor(18, 18, 20)));
    p.drawRoundedRect(body, 1.2, 1.2);
    // Moulded bodies have a slightly sloped rim that catches the light along the top edges.
    p.setPen(QPen(QColor(95, 95, 100, 150), 0.8));
    p.drawLine(body.topLeft() + QPointF(1, 0.6), body.topRight() + QPointF(-1, 0.6));
    p.drawLine(body.topLeft() + QPointF(0.6, 1), body.bottomLeft() + QPointF(0.6, -1));
    // The rim lines needed a pen. DrawDip and DrawSoic set just a brush before drawing their dots
    // and rely on the pen being off when this returns.
    p.setPen(Qt::NoPen);
}

void DrawMarkings(QPainter& p, QPointF centre, double height, const QStringList& lines) {
    const double step = height * 1.7;
    // Starting half the block's height above the centre keeps any number of lines centred. Three
    // lines of height 5 are 8.5 apart and fall at -8.5, 0 and 8.5 from the centre.
    double y = centre.y() - step * (lines.size() - 1) / 2.0;
    for (const QString& line : lines) {
        DrawTextCentred(p, QPointF(centre.x(), y), height, line, kMarking, 0.75);
        y += step;
    }
}

// A DIP package standing upright: pin 1 at the top left, rows 0.3 inch apart.
void DrawDip(Layers& layers, const QTransform& at, int pins, const QStringList& marks,
             const QString& ref) {
    Place(layers, at);
    // The pin count is halved, so it has to be even for all the pins to appear.
    const int perSide = pins / 2;
    // The body reaches 1 unit past the pitch cells at both ends. For 16 pins the length is 69.2,
    // and the pins run from y = -29.4 to 29.4.
    const double length = perSide * kPitch + 2.0;
    // Distance from the middle to one row of pins, half the row spacing. PlanInputStage and
    // DrawRouting repeat 12.6 as a plain number to end their traces on these pads, so the values
    // must change together.
    const double row = 12.6;
    const QRectF body(-9.5, -length / 2.0, 19.0, length);
    for (int i = 0; i < perSide; ++i) {
        const double y = -length / 2.0 + 1.0 + kPitch * (i + 0.5);
        for (int side : {-1, 1}) {
            // The square pad marks the first pin of the left row, which is pin 1.
            DrawSolderJoint(layers.board, QPointF(side * row, y), 2.8, i == 0 && side < 0);
            // The leg's shoulder shows between the body and the pad.
            const QRectF leg(side < 0 ? -row - 0.5 : 9.0, y - 1.4, row - 8.5, 2.8);
            // The legs run from 13.1 in to 9.0 on either side, while the body is 9.5 wide from its
            // middle. The inner half unit is covered because the body is drawn later.
            layers.parts.setPen(Qt::NoPen);
            layers.parts.setBrush(Metal(leg.topLeft(), leg.bottomLeft(), kTin));
            layers.parts.drawRect(leg);
        }
    }
    DrawSilkBox(layers.board, body.adjusted(-5.5, -3.0, 5.5, 3.0));
    CastShadow(layers, at, RectPath(body), 5.0);
    DrawIcBody(layers, body);
    QPainter& p = layers.parts;
    p.setBrush(QColor(8, 8, 10));
    p.drawEllipse(QPointF(0, body.top()), 3.2, 3.2);
    p.setBrush(QColor(34, 34, 37));
    p.drawEllipse(QPointF(-5.0, body.top() + 5.0), 1.5, 1.5);
    // The markings run along the length of the package, so the painter is turned by a quarter. The
    // restore returns it to the placement.
    p.save();
    p.rotate(90);
    DrawMarkings(p, QPointF(0, 0), 4.2, marks);
    p.restore();
    Unplace(layers);
    // The label's place is worked out through the placement, but it is drawn after Unplace, so the
    // text stays level beside a turned part. U9, with 20 pins at (500, 170) and -90 degrees, gets
    // its label at (447.5, 170), to the left of the body.
    const QPointF label = at.map(QPointF(0, body.top() - 9.5));
    DrawSilkText(layers.board, label, 5.0, ref);
}

// A square flat pack with gull-wing leads on all four sides.
void DrawQfp(Layers& layers, const QTransform& at, double size, int perSide,
             const QStringList& marks) {
    Place(layers, at);
    const double half = size / 2.0;
    // 4 units stay free at both ends of a side. A size of 78 with 26 leads gives a pitch of 2.69.
    const double pitch = (size - 8.0) / perSide;
    QPainter& p = layers.parts;
    for (int side = 0; side < 4; ++side) {
        QTransform turn;
        turn.rotate(side * 90.0);
        // The turn is applied before the placement, so it happens about the package's own centre.
        // The loop below can then draw each side as though it were the top one.
        layers.board.setTransform(turn * at);
        p.setTransform(turn * at);
        for (int i = 0; i < perSide; ++i) {
            const double x = -half + 4.0 + pitch * (i + 0.5);
            DrawSmdPad(layers.board, QRectF(x - pitch * 0.3, -half - 7.0, pitch * 0.6, 6.0));
            p.setPen(Qt::NoPen);
            p.setBrush(Metal(QPointF(x - 0.6, 0), QPointF(x + 0.6, 0), QColor(205, 206, 200)));
            p.drawRect(QRectF(x - pitch * 0.22, -half - 5.0, pitch * 0.44, 5.0));
        }
    }
    // Board and parts are still turned by 270 degrees from the last side. Without this the body's
    // shading and its markings would be drawn turned too.
    Place(layers, at);
    const QRectF body(-half, -half, size, size);
    DrawSilkBox(layers.board, body.adjusted(-9, -9, 9, 9));
    layers.board.setBrush(kSilk);
    // The dot lies outside the silk-screen box, beside the same corner as the round mark on the
    // body.
    layers.board.drawEllipse(QPointF(-half - 10.5, -half - 10.5), 1.6, 1.6);
    CastShadow(layers, at, RectPath(body), 3.5);
    DrawIcBody(layers, body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 33));
    p.drawEllipse(QPointF(-half + 6.0, -half + 6.0), 2.6, 2.6);
    p.drawEllipse(QPointF(half - 7.0, half - 7.0), 3.6, 3.6);
    DrawMarkings(p, QPointF(0, 2), 5.0, marks);
    Unplace(layers);
}

// A plastic leaded chip carrier: a square body with a bevelled corner and J-leads tucked under.
void DrawPlcc(Layers& layers, const QTransform& at, double size, int perSide,
              const QStringList& marks) {
    Place(layers, at);
    const double half = size / 2.0;
    // 6 units stay free at both ends of a side, more than on the flat pack, which leaves room for
    // the bevel of 5. A size of 70 with 17 leads gives 3.41.
    const double pitch = (size - 12.0) / perSide;
    QPainter& p = layers.parts;
    for (int side = 0; side < 4; ++side) {
        QTransform turn;
        turn.rotate(side * 90.0);
        layers.board.setTransform(turn * at);
        p.setTransform(turn * at);
        for (int i = 0; i < perSide; ++i) {
            const double x = -half + 6.0 + pitch * (i + 0.5);
            // The pads reach 2.5 units under the body and the leads 0.8. The body is drawn on the
            // parts layer after the leads, so only the outer ends stay visible.
            DrawSmdPad(layers.board, QRectF(x - pitch * 0.3, -half - 4.0, pitch * 0.6, 6.5));
            p.setPen(Qt::NoPen);
            p.setBrush(Metal(QPointF(x - 1, 0), QPointF(x + 1, 0), QColor(200, 200, 196)));
            p.drawRoundedRect(QRectF(x - pitch * 0.25, -half - 2.2, pitch * 0.5, 3.0), 0.8, 0.8);
        }
    }
    Place(layers, at);
    QPolygonF outline;
    // The points leave out the upper left corner. Closing the path joins (-half, -half + 5) with
    // (-half + 5, -half), and that line is the bevel.
    outline << QPointF(-half + 5, -half) << QPointF(half, -half) << QPointF(half, half)
            << QPointF(-half, half) << QPointF(-half, -half + 5);
    QPainterPath body;
    body.addPolygon(outline);
    body.closeSubpath();
    DrawSilkBox(layers.board, QRectF(-half - 7, -half - 7, size + 14, size + 14));
    CastShadow(layers, at, body, 4.5);
    p.setPen(Qt::NoPen);
    const QRectF bounds(-half, -half, size, size);
    p.setBrush(Diagonal(bounds, QColor(56, 56, 60), QColor(20, 20, 22)));
    p.drawPath(body);
    // The top face is a step smaller than the base, as on a real carrier.
    const QRectF top = bounds.adjusted(3, 3, -3, -3);
    p.setBrush(Diagonal(top, QColor(44, 44, 48), QColor(24, 24, 27)));
    p.drawRect(top);
    p.setPen(QPen(QColor(100, 100, 105, 140), 0.8));
    p.drawLine(top.topLeft(), top.topRight());
    p.drawLine(top.topLeft(), top.bottomLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 33));
    // The dot sits in the middle of the top side and not in a corner, since the pins of such
    // carriers are numbered from the middle of a side.
    p.drawEllipse(QPointF(0, -half + 8.0), 2.2, 2.2);
    DrawMarkings(p, QPointF(0, 3), 5.0, marks);
    Unplace(layers);
}

// A small-outline package: gull-wing legs on the two long sides at half the DIP pitch.
void DrawSoic(Layers& layers, const QTransform& at, int pins, const QStringList& marks,
              const QString& ref) {
    Place(layers, at);
    const int perSide = pins / 2;
    const double pitch = kPitch / 2.0;
    // Built up like the DIP but with a pitch of 4.2: 8 pins give a length of 18.8 and 14 pins one
    // of 31.4.
    const double length = perSide * pitch + 2.0;
    const QRectF body(-6.5, -length / 2.0, 13.0, length);
    QPainter& p = layers.parts;
    for (int i = 0; i < perSide; ++i) {
        const double y = -length / 2.0 + 1.0 + pitch * (i + 0.5);
        for (int side : {-1, 1}) {
            // Pads reach from 6.5 to 11.5 on either side and legs from 6.5 to 10, so a strip of
            // tin stays visible beyond the end of the leg.
            DrawSmdPad(layers.board, QRectF(side < 0 ? -11.5 : 6.5, y - 1.2, 5.0, 2.4));
            p.setPen(Qt::NoPen);
            p.setBrush(Metal(QPointF(0, y - 1), QPointF(0, y + 1), QColor(205, 206, 200)));
            p.drawRect(QRectF(side < 0 ? -10.0 : 6.5, y - 0.8, 3.5, 1.6));
        }
    }
    CastShadow(layers, at, RectPath(body), 2.5);
    DrawIcBody(layers, body);
    p.setBrush(QColor(32, 32, 35));
    p.drawEllipse(QPointF(-3.5, body.top() + 3.0), 1.1, 1.1);
    p.save();
    p.rotate(90);
    DrawMarkings(p, QPointF(0, 0), 3.2, marks);
    p.restore();
    Unplace(layers);
    DrawSilkText(layers.board, at.map(QPointF(0, body.top() - 7.0)), 5.0, ref);
}

// ---------------------------------------------------------------------------------------------
// Passive parts.

const std::array<QColor, 10> kBandColours = {
    QColor(20, 20, 20),    QColor(110, 60, 30),  QColor(190, 30, 30), QColor(230, 120, 30),
    QColor(230, 200, 40),  QColor(40, 140, 60),  QColor(40, 70, 170), QColor(130, 60, 150),
    QColor(130, 130, 130), QColor(240, 240, 240)};

// An axial resistor lying along x, its leads bent down into pads kPitch * 2 from the centre.
void DrawAxialResistor(Layers& layers, const QTransform& at, std::array<int, 3> bands,
                       const QString& ref) {
    Place(layers, at);
    const double span = kPitch * 2.0;
    // The pads lie 16.8 to either side of the centre. PlanInputStage uses the same distance for
    // the ends of its traces.
    for (int side : {-1, 1})
        DrawSolderJoint(layers.board, QPointF(side * span, 0), 2.7);
    QPainter& p = layers.parts;
    p.setPen(QPen(Metal(QPointF(0, -1), QPointF(0, 1), QColor(200, 200, 195)), 1.4));
    // One line from pad to pad makes both leads, as the body drawn over it hides the middle from
    // -9.5 to 9.5.
    p.drawLine(QPointF(-span, 0), QPointF(span, 0));
    const QRectF body(-9.5, -3.6, 19.0, 7.2);
    QPainterPath capsule;
    capsule.addRoundedRect(body, 3.4, 3.4);
    CastShadow(layers, at, capsule, 4.0, 130);
    QLinearGradient shade(QPointF(0, body.top()), QPointF(0, body.bottom()));
    shade.setColorAt(0.0, QColor(160, 190, 205));
    shade.setColorAt(0.3, QColor(120, 160, 185));
    shade.setColorAt(1.0, QColor(50, 80, 105));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(capsule);
    // The fourth band stands apart from the other three, which shows from which end the value is
    // read.
    const std::array<double, 4> at_x = {-6.0, -3.2, -0.4, 5.2};
    for (int i = 0; i < 4; ++i) {
        // The bands are digits from 0 to 9 in the usual colour code, and at() throws for anything
        // else. The digits 4, 7, 2 give yellow, violet and red, that is 47 times 100 or 4.7
        // kilohms. The fourth band is gold on all of them.
        const QColor colour = i < 3 ? kBandColours.at(bands.at(i)) : QColor(200, 165, 70);
        QLinearGradient band(QPointF(0, body.top()), QPointF(0, body.bottom()));
        band.setColorAt(0.0, colour.lighter(135));
        band.setColorAt(0.35, colour);
        band.setColorAt(1.0, colour.darker(190));
        p.setBrush(band);
        p.drawRect(QRectF(at_x.at(i) - 0.9, body.top() + 0.2, 1.8, body.height() - 0.4));
    }
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(body.left() + 2.0, body.top() + 1.0, body.width() - 4.0, 1.3), 0.6,
                      0.6);
    Unplace(layers);
    DrawSilkText(layers.board, at.map(QPointF(0, -7.5)), 4.2, ref);
}

// A surface-mount resistor or capacitor along x.
void DrawChipPart(Layers& layers, const QTransform& at, bool capacitor) {
    Place(layers, at);
    const QRectF body(-3.6, -2.0, 7.2, 4.0);
    // The pads reach from 1.8 to 5.2 on either side and the body ends at 3.6, so 1.6 units of
    // solder stay visible at both ends.
    DrawSmdPad(layers.board, QRectF(-5.2, -2.6, 3.4, 5.2));
    DrawSmdPad(layers.board, QRectF(1.8, -2.6, 3.4, 5.2));
    CastShadow(layers, at, RectPath(body), 1.5, 110);
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    // Capacitors get a tan core and resistors a black one. Shape and end caps are the same for
    // both.
    const QColor core = capacitor ? QColor(150, 120, 85) : QColor(28, 28, 30);
    p.setBrush(Diagonal(body, core.lighter(125), core.darker(120)));
    p.drawRect(body);
    for (double x : {-3.6, 2.2}) {
        const QRectF cap(x, -2.0, 1.4, 4.0);
        p.setBrush(Metal(cap.topLeft(), cap.bottomLeft(), QColor(210, 210, 205)));
        p.drawRect(cap);
    }
    Unplace(layers);
}

// A radial electrolytic capacitor seen from above: sleeve rim, aluminium top with a vent cross.
void DrawElectrolytic(Layers& layers, QPointF centre, double radius, const QString& ref) {
    const QTransform at = At(centre.x(), centre.y());
    Place(layers, at);
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), radius, radius);
    layers.board.setPen(QPen(kSilk, 1.0));
    layers.board.setBrush(Qt::NoBrush);
    layers.board.drawEllipse(QPointF(0, 0), radius + 2.5, radius + 2.5);
    DrawSilkText(layers.board, QPointF(-radius - 1.0, -radius + 1.5), 5.0, "+");
    // The height follows the radius, so larger cans throw longer shadows. A radius of 14 counts as
    // a height of 15.4 and shifts the shadow by about 8.5 and 11.6.
    CastShadow(layers, at, disc, radius * 1.1, 170);
    QPainter& p = layers.parts;
    QRadialGradient sleeve(QPointF(-radius * 0.3, -radius * 0.3), radius * 1.3);
    sleeve.setColorAt(0.0, QColor(40, 50, 110));
    sleeve.setColorAt(1.0, QColor(8, 10, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(sleeve);
    p.drawPath(disc);
    // The polarity stripe printed on the sleeve shows as a pale arc on one side.
    p.setPen(QPen(QColor(170, 180, 200), radius * 0.16, Qt::SolidLine, Qt::FlatCap));
    const double r = radius * 0.9;
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. The stripe
    // runs from 200 to 255 degrees, on the lower left. With its width it covers 0.82 to 0.98 of
    // the radius, between the aluminium top at 0.78 and the edge of the sleeve.
    p.drawArc(QRectF(-r, -r, r * 2, r * 2), 200 * 16, 55 * 16);
    p.setPen(Qt::NoPen);
    const double top = radius * 0.78;
    QRadialGradient alu(QPointF(-top * 0.35, -top * 0.4), top * 1.5);
    alu.setColorAt(0.0, QColor(240, 242, 244));
    alu.setColorAt(0.5, QColor(185, 188, 192));
    alu.setColorAt(1.0, QColor(120, 123, 128));
    p.setBrush(alu);
    p.drawEllipse(QPointF(0, 0), top, top);
    p.setPen(QPen(QColor(90, 92, 96), 0.9));
    p.drawLine(QPointF(-top * 0.6, 0), QPointF(top * 0.6, 0));
    p.drawLine(QPointF(0, -top * 0.6), QPointF(0, top * 0.6));
    // A pale line just above the dark horizontal one makes the groove look pressed in.
    p.setPen(QPen(QColor(250, 250, 250, 120), 0.6));
    p.drawLine(QPointF(-top * 0.6, -0.8), QPointF(top * 0.6, -0.8));
    Unplace(layers);
    DrawSilkText(layers.board, centre + QPointF(0, radius + 9.0), 5.0, ref);
}

// A multilayer ceramic capacitor with radial leads: a small yellow dipped blob.
void DrawCeramic(Layers& layers, const QTransform& at, const QString& ref) {
    Place(layers, at);
    for (double x : {-kPitch / 2.0, kPitch / 2.0})
        DrawSolderJoint(layers.board, QPointF(x, 0), 2.3);
    const QRectF body(-5.5, -3.4, 11.0, 6.8);
    QPainterPath blob;
    blob.addRoundedRect(body, 3.0, 3.0);
    CastShadow(layers, at, blob, 4.0, 130);
    QRadialGradient glaze(QPointF(-2, -1.8), 8.0);
    glaze.setColorAt(0.0, QColor(250, 225, 120));
    glaze.setColorAt(0.5, QColor(214, 170, 50));
    glaze.setColorAt(1.0, QColor(130, 95, 20));
    layers.parts.setPen(Qt::NoPen);
    layers.parts.setBrush(glaze);
    layers.parts.drawPath(blob);
    DrawTextCentred(layers.parts, QPointF(0, 0.3), 2.6, "104", QColor(90, 60, 20), 0.5);
    Unplace(layers);
    if (!ref.isEmpty())
        DrawSilkText(layers.board, at.map(QPointF(0, -7.5)), 4.2, ref);
}

// An HC-49 crystal: a low oval metal can.
void DrawCrystal(Layers& layers, const QTransform& at) {
    Place(layers, at);
    const QRectF can(-17.0, -6.0, 34.0, 12.0);
    DrawSilkBox(layers.board, can.adjusted(-2.5, -2.5, 2.5, 2.5));
    QPainterPath shape;
    // The corner radius is half the height of 12, so the ends become full half circles.
    shape.addRoundedRect(can, 6.0, 6.0);
    CastShadow(layers, at, shape, 6.0, 160);
    QPainter& p = layers.parts;
    QLinearGradient metal(QPointF(0, can.top()), QPointF(0, can.bottom()));
    metal.setColorAt(0.0, QColor(150, 152, 156));
    metal.setColorAt(0.25, QColor(245, 246, 248));
    metal.setColorAt(0.55, QColor(190, 192, 196));
    metal.setColorAt(1.0, QColor(95, 97, 100));
    p.setPen(QPen(QColor(80, 82, 86), 0.8));
    p.setBrush(metal);
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
    p.drawRoundedRect(can.adjusted(2.0, 2.0, -2.0, -2.0), 4.0, 4.0);
    DrawTextCentred(p, QPointF(0, 0.5), 4.0, "33.000", QColor(60, 62, 66), 0.7);
    Unplace(layers);
    // The reference is fixed, so the function suits one crystal per board. In DrawLogic the part
    // is turned by 90 degrees and the label lands 13.5 to the right of its centre.
    DrawSilkText(layers.board, at.map(QPointF(0, -13.5)), 5.0, "Y1");
}

// A two-pin header standing upright: a black plastic base with two gold square posts one above
// the other.
void DrawTwoPinHeader(Layers& layers, QPointF centre) {
    const QTransform at = At(centre.x(), centre.y());
    Place(layers, at);
    const QRectF base(-5.0, -14.0, 10.0, 28.0);
    QPainterPath footprint = RectPath(base, 1.0);
    CastShadow(layers, at, footprint, 4.5, 170);
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(base, QColor(58, 58, 62), QColor(14, 14, 16)));
    p.drawRoundedRect(base, 1.0, 1.0);
    // Waist between the two pin positions, as moulded on single-row headers.
    p.setBrush(QColor(10, 10, 12));
    p.drawRect(QRectF(-5.0, -0.6, 10.0, 1.2));
    p.setPen(QPen(QColor(105, 105, 112, 160), 0.8));
    p.drawLine(QPointF(-4.2, -13.4), QPointF(4.2, -13.4));
    p.drawLine(QPointF(-4.5, -13.2), QPointF(-4.5, 13.2));
    // DrawFilterStage puts its solder joints at the same distance of 0.8 pitch from the centre;
    // the two places must agree.
    for (double y : {-kPitch * 0.8, kPitch * 0.8}) {
        const QRectF post(-2.1, y - 2.1, 4.2, 4.2);
        CastShadow(layers, at, RectPath(post.translated(0.5, 0.5)), 3.0, 200);
        p.setPen(Qt::NoPen);
        p.setBrush(Diagonal(post, QColor(255, 240, 170), QColor(160, 110, 25)));
        p.drawRect(post);
        p.setBrush(QColor(242, 200, 95));
        p.drawRect(post.adjusted(0.9, 0.9, -0.9, -0.9));
        p.setBrush(QColor(255, 248, 210));
        p.drawRect(QRectF(post.left() + 0.7, post.top() + 0.6, 1.0, 1.0));
    }
    Unplace(layers);
}

// An encapsulated isolated supply module: a matt epoxy block with a single row of pins.
void DrawSupplyModule(Layers& layers, const QTransform& at) {
    Place(layers, at);
    const QRectF body(-36.0, -14.0, 72.0, 28.0);
    for (int i = 0; i < 5; ++i) {
        if (i != 2)
            DrawSolderJoint(layers.board, QPointF(-30.0 + i * 3 * kPitch * 0.95, 9.0), 2.8, i == 0);
    }
    DrawSilkBox(layers.board, body.adjusted(-3, -3, 3, 3));
    CastShadow(layers, at, RectPath(body, 1.5), 10.0, 180);
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(body, QColor(48, 50, 56), QColor(14, 15, 18)));
    p.drawRoundedRect(body, 1.5, 1.5);
    p.setPen(QPen(QColor(110, 112, 120, 150), 0.9));
    p.drawLine(body.topLeft() + QPointF(1.5, 0.7), body.topRight() + QPointF(-1.5, 0.7));
    DrawTextCentred(p, QPointF(0, -5.0), 5.0, "NV0505S", QColor(200, 200, 196), 0.9);
    DrawTextCentred(p, QPointF(0, 4.0), 3.5, "1KV ISOLATED", QColor(170, 170, 166), 0.6);
    Unplace(layers);
    DrawSilkText(layers.board, at.map(QPointF(-36.0 + 8.0, -22.0)), 5.0, "PS1");
}

// A single-in-line resistor network standing on edge: a narrow dipped body with a pin-1 dot.
void DrawResistorNetwork(Layers& layers, const QTransform& at, int pins, const QString& ref) {
    Place(layers, at);
    // The body is as long as the pins' cells together, so nine pins make 75.6 and the first pin
    // sits half a pitch from the top, at -33.6.
    const double length = pins * kPitch;
    for (int i = 0; i < pins; ++i)
        DrawSolderJoint(layers.board, QPointF(0, -length / 2.0 + kPitch * (i + 0.5)), 2.5, i == 0);
    const QRectF body(-3.2, -length / 2.0, 6.4, length);
    CastShadow(layers, at, RectPath(body, 2.5), 9.0, 170);
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    // The shading runs across the narrow body, so that it looks rounded along its whole length.
    QLinearGradient dip(QPointF(body.left(), 0), QPointF(body.right(), 0));
    dip.setColorAt(0.0, QColor(200, 175, 95));
    dip.setColorAt(0.4, QColor(236, 212, 130));
    dip.setColorAt(1.0, QColor(130, 105, 45));
    p.setBrush(dip);
    p.drawRoundedRect(body, 2.5, 2.5);
    p.setBrush(QColor(40, 30, 15));
    p.drawEllipse(QPointF(0, body.top() + 3.5), 1.2, 1.2);
    Unplace(layers);
    DrawSilkText(layers.board, at.map(QPointF(0, -length / 2.0 - 6.0)), 4.5, ref);
}

// A dipped tantalum capacitor: a yellow drop with the polarity bar.
void DrawTantalum(Layers& layers, const QTransform& at, const QString& ref) {
    Place(layers, at);
    for (double x : {-kPitch / 2.0, kPitch / 2.0})
        DrawSolderJoint(layers.board, QPointF(x, 0), 2.3);
    QPainterPath drop;
    drop.addEllipse(QPointF(0, 0), 7.0, 5.0);
    CastShadow(layers, at, drop, 6.0, 150);
    QRadialGradient glaze(QPointF(-2.5, -2.0), 9.0);
    glaze.setColorAt(0.0, QColor(255, 235, 140));
    glaze.setColorAt(0.5, QColor(220, 170, 40));
    glaze.setColorAt(1.0, QColor(120, 80, 10));
    layers.parts.setPen(Qt::NoPen);
    layers.parts.setBrush(glaze);
    layers.parts.drawPath(drop);
    layers.parts.setPen(QPen(QColor(110, 70, 20), 1.0));
    // At x = -4.5 the drop reaches 3.8 up and down from its middle, so a bar of 3 either way stays
    // inside it.
    layers.parts.drawLine(QPointF(-4.5, -3.0), QPointF(-4.5, 3.0));
    Unplace(layers);
    DrawSilkText(layers.board, at.map(QPointF(0, -9.0)), 4.2, ref);
}

// ---------------------------------------------------------------------------------------------
// The bracket, the D-sub connector and the bus edge.

constexpr double kBoardLeft = 32.0;
// The board's edges and those of the tongue and the key are in picture pixels. BoardOutline, the
// gold fingers and the finger traces all work from these constants, so moving an edge here moves
// them together. The parts, in contrast, have their positions written as plain numbers.
constexpr double kBoardTop = 34.0;
constexpr double kBoardRight = 588.0;
constexpr double kBoardBottom = 490.0;
constexpr double kTongueLeft = 160.0;
constexpr double kTongueRight = 574.0;
constexpr double kTongueBottom = 530.0;
constexpr double kKeyLeft = 243.0;
constexpr double kKeyRight = 252.0;

QPainterPath BoardOutline() {
    // The tongue starts 4 units above the board's lower edge. The overlap lets the two shapes
    // merge into one instead of merely touching.
    QPainterPath board;
    board.addRoundedRect(
        QRectF(kBoardLeft, kBoardTop, kBoardRight - kBoardLeft, kBoardBottom - kBoardTop), 3.0,
        3.0);
    QPainterPath tongue;
    tongue.addRect(QRectF(kTongueLeft, kBoardBottom - 4.0, kTongueRight - kTongueLeft,
                          kTongueBottom - kBoardBottom + 4.0));
    QPainterPath key;
    // The cut runs from y = 502 to 542, past the end of the tongue at 530, so the slot is open at
    // the bottom.
    key.addRect(QRectF(kKeyLeft, kBoardBottom + 12.0, kKeyRight - kKeyLeft, 40.0));
    return board.united(tongue).subtracted(key).simplified();
}

void DrawBackdrop(QPainter& p) {
    // This has to be drawn before anything else on the board layer: it covers the whole picture
    // with opaque colour, and the layer's pixels are not cleared in any other way.
    QLinearGradient backdrop(QPointF(0, 0), QPointF(kWidth * 0.4, kHeight));
    backdrop.setColorAt(0.0, QColor(226, 226, 222));
    backdrop.setColorAt(1.0, QColor(196, 196, 192));
    p.fillRect(QRect(0, 0, kWidth, kHeight), backdrop);
}

void DrawLaminate(QPainter& p) {
    const QPainterPath outline = BoardOutline();
    // The board edge shows the pale glass-fibre core where the mask rounds off.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 165, 120));
    p.drawPath(outline);
    QLinearGradient mask(QPointF(kBoardLeft, kBoardTop), QPointF(kBoardRight, kBoardBottom));
    mask.setColorAt(0.0, kMask.lighter(112));
    mask.setColorAt(0.6, kMask);
    mask.setColorAt(1.0, kMask.darker(112));
    // The mask is drawn 0.9 units down and to the right. That uncovers a pale strip along the
    // upper and left edges, and the clip keeps the mask from running over the backdrop on the
    // other two.
    p.setClipPath(outline);
    p.setBrush(mask);
    p.drawPath(outline.translated(0.9, 0.9));
    p.setClipping(false);
}

void DrawBracket(Layers& layers) {
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    // Seen a little from the card's side, the plate shows its inner face as a narrow strip.
    const QRectF plate(13.0, 6.0, 19.0, 532.0);
    CastShadow(layers, QTransform(), RectPath(plate), 3.0, 120);
    p.setBrush(Metal(QPointF(plate.left(), 0), QPointF(plate.right(), 0), QColor(188, 190, 194)));
    p.drawRect(plate);
    // Top fold with its screw slot, bent away from the card.
    QPainterPath fold;
    // The fold begins at the picture's left border, and the slot cut from it starts 4 units
    // outside the picture, so it is open on the left.
    fold.addRoundedRect(QRectF(0.0, 6.0, 32.0, 16.0), 2.0, 2.0);
    QPainterPath slot;
    slot.addRoundedRect(QRectF(-4.0, 11.0, 16.0, 6.0), 3.0, 3.0);
    fold = fold.subtracted(slot);
    p.setBrush(Metal(QPointF(0, 6), QPointF(0, 22), QColor(200, 202, 206)));
    p.drawPath(fold);
    // The tongue at the foot narrows to slip into the chassis slot.
    QPolygonF tongue;
    // The foot starts at y = 537, one unit above the lower end of the plate, so no gap shows
    // between them.
    tongue << QPointF(13, 537) << QPointF(32, 537) << QPointF(32, 541) << QPointF(26, 553)
           << QPointF(19, 553) << QPointF(13, 545);
    p.setBrush(Metal(QPointF(13, 0), QPointF(32, 0), QColor(180, 182, 186)));
    p.drawPolygon(tongue);
    // Fine lengthwise brushing of the plated steel.
    for (int i = 0; i < 40; ++i) {
        const double x = Range(layers.rng, plate.left() + 1, plate.right() - 1);
        // The sign chooses between a white and a black streak, and the absolute value is its
        // opacity, at most 30 of 255. Values that round to 0 leave the streak invisible but still
        // use up their random numbers.
        const int shade = int(Range(layers.rng, -30, 30));
        p.setPen(QPen(
            QColor(shade > 0 ? 255 : 0, shade > 0 ? 255 : 0, shade > 0 ? 255 : 0, std::abs(shade)),
            0.5));
        const double y = Range(layers.rng, plate.top(), plate.bottom() - 80);
        p.drawLine(QPointF(x, y), QPointF(x, y + Range(layers.rng, 30, 200)));
    }
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    // Both edge lines start 16 units below the top of the plate, where the fold ends.
    p.drawLine(QPointF(plate.left() + 0.5, plate.top() + 16), QPointF(plate.left() + 0.5, 537));
    p.setPen(QPen(QColor(60, 62, 66), 0.8));
    p.drawLine(QPointF(plate.right() - 0.5, plate.top() + 16), QPointF(plate.right() - 0.5, 537));
}

// The D-sub's face and jack posts stick out through the bracket on the far side.
void DrawDsubOutside(Layers& layers) {
    QPainter& p = layers.parts;
    p.setPen(Qt::NoPen);
    // The shell reaches one unit over the plate, which starts at x = 13, so this must be drawn
    // after the bracket to lie on top of it.
    const QRectF shell(5.0, 163.0, 9.0, 195.0);
    p.setBrush(Metal(QPointF(shell.left(), 0), QPointF(shell.right(), 0), QColor(200, 202, 200)));
    p.drawRoundedRect(shell, 2.0, 2.0);
    // The shell spans y = 163 to 358, which puts the middle of each post 10 units beyond one of
    // its ends.
    for (double y : {153.0, 368.0}) {
        const QRectF post(1.0, y - 6.0, 12.5, 12.0);
        p.setBrush(Metal(QPointF(0, post.top()), QPointF(0, post.bottom()), QColor(190, 170, 120)));
        p.drawRect(post);
        p.setPen(QPen(QColor(90, 80, 50), 0.7));
        p.drawLine(QPointF(post.left(), y - 2.0), QPointF(post.right(), y - 2.0));
        p.drawLine(QPointF(post.left(), y + 2.0), QPointF(post.right(), y + 2.0));
        p.setPen(Qt::NoPen);
    }
}

// Pads of the 40 pins: two staggered rows of twenty behind the connector body.
QPointF DsubPin(int index) {
    // The index runs from 0 to 39 and alternates between the rows, with odd ones in the outer row
    // and half a step lower. Index 0 is at (108, 168), index 1 at (120, 172.9) and index 39 at
    // (120, 360.9).
    const int row = index % 2;
    const int column = index / 2;
    const double step = 188.0 / 19.0;
    return QPointF(row == 0 ? 108.0 : 120.0, 168.0 + column * step + row * step / 2.0);
}

void DrawDsubInside(Layers& layers) {
    QPainter& p = layers.parts;
    for (int i = 0; i < 40; ++i)
        DrawSolderJoint(layers.board, DsubPin(i), 3.2, i == 0);
    layers.board.setPen(QPen(kSilk, 1.0));
    layers.board.setBrush(Qt::NoBrush);
    layers.board.drawRect(QRectF(34.5, 141.5, 94.0, 238.0));
    DrawSilkText(layers.board, QPointF(108.0, 133.0), 6.0, "J1");
    DrawSilkText(layers.board, QPointF(108.0, 388.0), 5.0, "40");

    // Pin tails leave the back of the body and bend down into the pads.
    for (int i = 0; i < 40; ++i) {
        const QPointF pad = DsubPin(i);
        p.setPen(
            QPen(Metal(QPointF(0, pad.y() - 1.2), QPointF(0, pad.y() + 1.2), QColor(215, 200, 150)),
                 2.2, Qt::SolidLine, Qt::FlatCap));
        // The tails start 2 units inside the insulator, whose right side is at 98. It is drawn
        // after them and covers their ends.
        p.drawLine(QPointF(96.0, pad.y()), QPointF(pad.x() - 1.0, pad.y()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(225, 215, 170));
        p.drawEllipse(pad, 1.3, 1.3);
    }

    const QRectF insulator(40.0, 160.0, 58.0, 201.0);
    CastShadow(layers, QTransform(), RectPath(insulator), 9.0, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(insulator, QColor(60, 60, 64), QColor(16, 16, 18)));
    p.drawRect(insulator);
    // Moulding ribs on the back of the insulator.
    p.setPen(QPen(QColor(8, 8, 10), 1.0));
    for (double y = 170.0; y < 356.0; y += 9.9)
        p.drawLine(QPointF(72.0, y), QPointF(96.0, y));
    p.setPen(QPen(QColor(90, 90, 96, 120), 0.7));
    p.drawLine(QPointF(72.0, 161.0), QPointF(72.0, 360.0));

    // The metal shell: front flange against the bracket and the shield hood over the front half.
    const QRectF hood(38.0, 158.0, 34.0, 205.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Metal(QPointF(hood.left(), 0), QPointF(hood.right(), 0), QColor(204, 206, 204)));
    p.drawRoundedRect(hood, 2.0, 2.0);
    // Embossed D outline stamped into the hood.
    QPolygonF dshape;
    dshape << QPointF(44.0, 168.0) << QPointF(64.0, 174.0) << QPointF(64.0, 347.0)
           << QPointF(44.0, 353.0);
    // With a brush set, the outline would be filled and hide the hood's shading. The pale copy
    // shifted by 0.9 makes the dark line look stamped into the metal.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 122, 122), 1.2));
    p.drawPolygon(dshape);
    p.setPen(QPen(QColor(250, 250, 250, 170), 0.8));
    p.drawPolygon(dshape.translated(0.9, 0.9));
    p.setPen(Qt::NoPen);
    // Dimples that ground the shell against the mating plug.
    for (double y : {210.0, 260.0, 310.0}) {
        QRadialGradient dimple(QPointF(53.0, y - 0.8), 3.0);
        dimple.setColorAt(0.0, QColor(130, 132, 132));
        dimple.setColorAt(1.0, QColor(230, 232, 230));
        p.setBrush(dimple);
        p.drawEllipse(QPointF(54.0, y), 2.6, 2.6);
    }

    // The flange begins at x = 32, exactly where the bracket's plate ends, and covers the first 2
    // units of the hood.
    const QRectF flange(32.0, 144.0, 8.0, 233.0);
    p.setBrush(Metal(QPointF(flange.left(), 0), QPointF(flange.right(), 0), QColor(196, 198, 198)));
    p.drawRoundedRect(flange, 1.5, 1.5);

    // Angle brackets at both ends, riveted to the flange and locked into the board.
    for (double y : {144.0, 359.0}) {
        // The two brackets start at 144 and 359 and are 18 high, so together they end level with
        // the flange, which runs from 144 to 377.
        const QRectF ear(40.0, y, 52.0, 18.0);
        CastShadow(layers, QTransform(), RectPath(ear), 5.0, 150);
        p.setBrush(Metal(QPointF(0, ear.top()), QPointF(0, ear.bottom()), QColor(192, 194, 196)));
        p.drawRect(ear);
        QRadialGradient rivet(QPointF(81.0, y + 7.0), 5.0);
        rivet.setColorAt(0.0, QColor(245, 245, 245));
        rivet.setColorAt(0.6, QColor(170, 172, 172));
        rivet.setColorAt(1.0, QColor(100, 102, 104));
        p.setBrush(rivet);
        p.drawEllipse(QPointF(82.0, y + 9.0), 5.0, 5.0);
        p.setBrush(QColor(60, 62, 64));
        p.drawEllipse(QPointF(82.0, y + 9.0), 1.6, 1.6);
        p.setBrush(QColor(120, 122, 124));
        p.drawRect(QRectF(46.0, y + 6.0, 14.0, 6.0));
    }
}

void DrawGoldFingers(Layers& layers) {
    QPainter& p = layers.board;
    // DrawFingerTraces repeats this pitch and the same starting point. If they differ, the traces
    // no longer meet their fingers.
    const double pitch = 4.32;
    p.setPen(Qt::NoPen);
    for (double x = kTongueLeft + 5.0; x < kTongueRight - 5.0; x += pitch) {
        // Leaves out the fingers that would fall into the key slot or touch its sides. The test is
        // on the finger's left side, and the finger is 2.9 wide: at x = 238.44 it ends at 241.34,
        // clear of the slot at 243. The next three are skipped.
        if (x > kKeyLeft - 4.0 && x < kKeyRight + 1.5)
            continue;
        // Some fingers start 2 units higher than the others, depending on their position, which
        // keeps the upper ends from forming one even line.
        const double top = kBoardBottom + 6.0 + (int(x) % 3 == 0 ? 0.0 : 2.0);
        const QRectF finger(x, top, 2.9, kTongueBottom - 2.0 - top);
        QLinearGradient gold(QPointF(finger.left(), 0), QPointF(finger.right(), 0));
        gold.setColorAt(0.0, QColor(170, 125, 45));
        gold.setColorAt(0.35, QColor(245, 212, 130));
        gold.setColorAt(1.0, QColor(190, 145, 60));
        p.setBrush(gold);
        p.drawRoundedRect(finger, 1.0, 1.0);
    }
    // A light bevel along the edge where the fingers were chamfered.
    p.setBrush(QColor(255, 240, 190, 60));
    p.drawRect(QRectF(kTongueLeft, kTongueBottom - 3.0, kTongueRight - kTongueLeft, 1.2));
}

// ---------------------------------------------------------------------------------------------
// Copper routing under the mask.

void DrawFingerTraces(Layers& layers) {
    const double pitch = 4.32;
    int n = 0;
    // 1.45 is half the width of a finger, so the trace runs down its middle. The counter also
    // advances for positions skipped at the key, so the pattern of lengths goes on across the gap.
    for (double x = kTongueLeft + 5.0 + 1.45; x < kTongueRight - 5.0; x += pitch, ++n) {
        if (x > kKeyLeft - 3.0 && x < kKeyRight + 3.0)
            continue;
        // The lengths vary between 14 and 44, so that neighbouring vias do not crowd in a row: the
        // first ones are 14, 21.3, 28.6, 35.9 and 43.2, then 20.5.
        const double length = 14.0 + std::fmod(n * 7.3, 30.0);
        // The trace starts on the tongue, 8 units below the board's edge. DrawGoldFingers runs
        // later and covers that end.
        const QPointF a(x, kBoardBottom + 8.0);
        const QPointF b(x, kBoardBottom - length);
        QPainterPath path(a);
        path.lineTo(b);
        DrawTrace(layers, path, 1.6);
        DrawVia(layers, b, n % 3 != 0);
    }
}

void DrawInputRouting(Layers& layers, const std::vector<QPointF>& resistorLeft,
                      const std::vector<QPointF>& resistorRight,
                      const std::vector<QPointF>& optoInputs) {
    // The three lists belong together by index and need the same length; at() throws if one of the
    // other two is shorter.
    for (std::size_t i = 0; i < resistorLeft.size(); ++i) {
        // Gives the pin indices 1, 5, 9 and so on to 29, all in the outer row at x = 120.
        const QPointF pin = DsubPin(int(i) * 4 + 1);
        DrawTrace(layers, Route(pin, resistorLeft.at(i), 0.3));
        DrawTrace(layers, Route(resistorRight.at(i), optoInputs.at(i), 0.5));
    }
    // Returns and outputs from the rest of the connector pins.
    for (int i = 0; i < 40; i += 2) {
        // Leaves out the indices 0, 4, 8 up to 28. Together with the test on the height below,
        // five traces remain, from the pins 30, 32, 34, 36 and 38.
        if (i % 4 == 0 && i < 32)
            continue;
        const QPointF pin = DsubPin(i);
        // The ends lie 6 units apart on one vertical line: index 30 goes to y = 342 and index 38
        // to y = 366.
        const QPointF to(138.0, 312.0 + (i % 20) * 3.0);
        if (pin.y() > 300.0)
            DrawTrace(layers, Route(pin, to, 0.2), 1.6);
    }
}

void DrawBus(Layers& layers, QPointF from, QPointF to, int count, double spacing, double lead,
             bool vertical) {
    // The offset goes to both ends alike, so each trace of the bus is a shifted copy of the first.
    // For traces leaving downwards the copies lie side by side, otherwise one below the other.
    const QPointF step = vertical ? QPointF(spacing, 0) : QPointF(0, spacing);
    for (int i = 0; i < count; ++i)
        DrawTrace(layers, Route(from + step * i, to + step * i, lead), 1.5);
}

void DrawPowerPlane(Layers& layers) {
    // A poured area near the bus edge: slightly lighter under the mask, with a moat around it.
    QPainter& p = layers.board;
    QPainterPath pour;
    pour.addRoundedRect(QRectF(44.0, 396.0, 106.0, 84.0), 3.0, 3.0);
    // The dark pen draws the moat along the edge of the area in the same call that fills it.
    p.setPen(QPen(QColor(18, 74, 42), 2.0));
    p.setBrush(QColor(34, 108, 60));
    p.drawPath(pour);
    for (double x = 52.0; x < 148.0; x += 16.0) {
        for (double y = 404.0; y < 478.0; y += 16.0)
            DrawVia(layers, QPointF(x + (int(y) % 32 == 0 ? 8.0 : 0.0), y), true);
    }
}

// ---------------------------------------------------------------------------------------------
// Finishing: blur, light falloff, mottling and grain.

void BoxBlur(QImage& image, int radius) {
    const int w = image.width();
    const int h = image.height();
    // Holds a copy of the row or column being worked on. Averages are written straight back into
    // the image, and without the copy the next ones would take in pixels that are already blurred.
    std::vector<std::uint32_t> line(std::max(w, h));
    auto pass = [&](int count, int length, auto pixel) {
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < length; ++i)
                line[i] = *pixel(k, i);
            for (int i = 0; i < length; ++i) {
                std::array<int, 4> sum = {0, 0, 0, 0};
                for (int j = -radius; j <= radius; ++j) {
                    // Beyond the border the last pixel is repeated. The divisor can then stay 2 *
                    // radius + 1, and the edges do not fade to black or transparent.
                    const std::uint32_t v = line[std::clamp(i + j, 0, length - 1)];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (v >> (8 * c)) & 0xff;
                }
                std::uint32_t out = 0;
                // The four bytes are averaged separately and rounded down: with a radius of 1 the
                // values 0, 255, 0 become 85. In a premultiplied image no colour byte exceeds its
                // alpha byte, and this averaging keeps it so. The image must have 32 bits per
                // pixel.
                for (int c = 0; c < 4; ++c)
                    out |= std::uint32_t(sum[c] / (2 * radius + 1)) << (8 * c);
                *pixel(k, i) = out;
            }
        }
    };
    auto row = [&](int y, int x) {
        return reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + x;
    };
    // The arguments are swapped compared with row: the first one selects the line to work on and
    // the second one the pixel along it, here going down.
    auto column = [&](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + x;
    };
    // The second pass works on the result of the first, which gives the average over a square at
    // the cost of two strips.
    pass(h, w, row);
    pass(w, h, column);
}

void SoftBlur(QImage& image, int radius, int passes) {
    // Repeating a box blur brings it close to a Gaussian one, so that shadows fade smoothly
    // instead of showing straight ramps.
    for (int i = 0; i < passes; ++i)
        BoxBlur(image, radius);
}

// Smooth value noise in [-1, 1] from a coarse random grid of cells of the given size in device
// pixels. Scaling the cell with the picture keeps the grid, and so the pattern, the same.
std::vector<double> ValueNoise(std::mt19937& rng, int cell, int width, int height) {
    // The two extra points give the last pixel a neighbour to blend with. With a width of 600 and
    // cells of 23 the last column falls into cell 26 and needs point 27, the last of 28. At twice
    // the size 1200 / 46 gives the same count.
    const int gw = width / cell + 2;
    const int gh = height / cell + 2;
    std::vector<double> grid(gw * gh);
    // The number of draws is the number of grid points, which is equal at both sizes, so the grids
    // hold the same values.
    for (double& v : grid)
        v = Range(rng, -1.0, 1.0);
    std::vector<double> field(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / cell;
            const double fy = double(y) / cell;
            const int ix = int(fx);
            const int iy = int(fy);
            // The weight follows a curve that is flat at both ends, so no creases appear along the
            // cell borders. A quarter of the way gives 0.16 and halfway gives 0.5.
            const double tx = (fx - ix) * (fx - ix) * (3 - 2 * (fx - ix));
            const double ty = (fy - iy) * (fy - iy) * (3 - 2 * (fy - iy));
            const double top = grid[iy * gw + ix] * (1 - tx) + grid[iy * gw + ix + 1] * tx;
            const double bottom =
                grid[(iy + 1) * gw + ix] * (1 - tx) + grid[(iy + 1) * gw + ix + 1] * tx;
            // The weights are between 0 and 1 and add up to 1, so the result stays within the
            // range of the grid values.
            field[y * width + x] = top * (1 - ty) + bottom * ty;
        }
    }
    return field;
}

// Works on device pixels; scale is the number of device pixels per picture pixel, so the light
// and the noise fall on the same places of the card at either size.
void Develop(QImage& image, std::mt19937& rng, int scale) {
    const int width = image.width();
    const int height = image.height();
    // Lens softness: mix in a little of a blurred copy.
    QImage soft = image.copy();
    // The blur works on the copy, so the sharp picture survives and 45 percent of the soft one is
    // laid over it. The radius of one picture pixel keeps the softness alike at both sizes.
    BoxBlur(soft, scale);
    QPainter mix(&image);
    mix.setOpacity(0.45);
    mix.drawImage(0, 0, soft);
    // The painter has to finish before the pixels are changed directly below.
    mix.end();

    // The order of these three calls is part of the picture, as they draw from the same engine.
    // The cells are 23, 90 and 3 picture pixels wide, for blotches, broad haze and fine
    // unevenness.
    const std::vector<double> mottle = ValueNoise(rng, 23 * scale, width, height);
    const std::vector<double> haze = ValueNoise(rng, 90 * scale, width, height);
    const std::vector<double> peel = ValueNoise(rng, 3 * scale, width, height);
    for (int row = 0; row < height; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        const double y = double(row) / scale;
        for (int column = 0; column < width; ++column) {
            const double x = double(column) / scale;
            const int at = row * width + column;
            // Key light from the upper left, a broad soft reflection, and corner falloff.
            const double nx = (x - kWidth * 0.5) / kWidth;
            const double ny = (y - kHeight * 0.5) / kHeight;
            // In the corners both distances are 0.5, which leaves 0.86 of the light. The slope on
            // the next line adds a fall from 1.04 at the upper left to 0.88 at the lower right.
            const double falloff = 1.0 - 0.28 * (nx * nx + ny * ny);
            const double slope = 1.04 - 0.10 * (double(x) / kWidth * 0.6 + double(y) / kHeight);
            const double gx = (x - 230.0) / 260.0;
            const double gy = (y - 170.0) / 200.0;
            // The glossy mask mirrors a soft box as a wide diagonal band.
            const double band = (x * 0.55 + y * 0.85 - 430.0) / 110.0;
            const double sheen =
                10.0 * std::exp(-(gx * gx + gy * gy)) + 9.0 * std::exp(-band * band);
            const double gain = falloff * slope * (1.0 + 0.03 * haze[at]);
            // Grain is drawn for each device pixel, so the large picture has its own finer grain
            // instead of the small one's. That does no harm to the layout, as this is the last use
            // of the engine in Compose.
            const double grain = Gauss(rng) * 2.6;
            const double blotch = mottle[at] * 3.0 + peel[at] * 2.0;
            const QRgb v = line[column];
            // Gain multiplies the colour, while sheen, grain and blotches are added equally to the
            // three channels and so change brightness. The tint alone shifts the hue: red and blue
            // get opposite values.
            auto channel = [&](int c, double tint) {
                const double value = c * gain + sheen + grain + blotch + tint;
                // qRgb keeps just the low 8 bits of a channel, so without the limits an overflow
                // such as 260 would turn into a nearly black 4.
                return std::clamp(int(std::lround(value)), 0, 255);
            };
            const double chroma = Gauss(rng) * 0.9;
            line[column] =
                qRgb(channel(qRed(v), chroma), channel(qGreen(v), 0.0), channel(qBlue(v), -chroma));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Composition.

struct InputStage {
    // Entry i of each list belongs to input i: the two ends of its resistor and the coupler pin
    // that it feeds. Routing and parts are both drawn from these points.
    std::vector<QPointF> resistorLeft;
    std::vector<QPointF> resistorRight;
    std::vector<QPointF> optoInputs;
};

InputStage PlanInputStage() {
    InputStage stage;
    for (int i = 0; i < 8; ++i) {
        const double y = 162.0 + i * 17.0;
        // The ends lie two pitches to either side of x = 168, at 151.2 and 184.8, where
        // DrawAxialResistor puts its pads.
        stage.resistorLeft.emplace_back(168.0 - kPitch * 2.0, y);
        stage.resistorRight.emplace_back(168.0 + kPitch * 2.0, y);
    }
    // Two quad couplers, pins 1, 3, 5, 7 of each take the anodes.
    for (int chip = 0; chip < 2; ++chip) {
        // Upper end of the coupler's body. It repeats what DrawDip works out for 16 pins at the
        // place used in DrawInputStage: the first one is centred at y = 186 and 69.2 long, so its
        // top is 151.4 and its first pin is at 156.6.
        const double top = 150.0 + chip * 86.0 - 8 * kPitch / 2.0 - 1.0 + 36.0;
        for (int i = 0; i < 4; ++i)
            stage.optoInputs.emplace_back(232.0 - 12.6, top + 1.0 + kPitch * (2 * i + 0.5));
    }
    return stage;
}

void DrawRouting(Layers& layers, const InputStage& stage) {
    DrawInputRouting(layers, stage.resistorLeft, stage.resistorRight, stage.optoInputs);
    // Coupler outputs across to the filter network above the jumper row.
    for (int i = 0; i < 8; ++i) {
        // The outputs are in the right-hand row, one pitch below the input pin of the same
        // channel.
        const QPointF from(232.0 + 12.6, stage.optoInputs.at(i).y() + kPitch);
        // The order is reversed: input 0 goes to the filter on the far right and input 7 to the
        // one on the far left, which agrees with the labels at the ends of the header row.
        const QPointF to(326.0 + 12.0 * (7 - i), 276.0);
        DrawTrace(layers, Route(from, to, 0.25), 1.6);
    }
    // Filter outputs down from the jumper row to the bus interface.
    for (int i = 0; i < 8; ++i) {
        // The eight lines close up on their way down, from 12 units apart to 3.
        const QPointF from(326.0 + 12.0 * i, 338.0);
        const QPointF to(408.0 + i * 3.0, 372.0);
        DrawTrace(layers, Route(from, to, 0.6), 1.4);
    }
    DrawBus(layers, QPointF(392.0, 82.0), QPointF(474.0, 362.0), 10, 3.5, 0.1, false);
    DrawBus(layers, QPointF(300.0, 150.0), QPointF(204.0, 318.0), 6, 4.0, 0.2, true);
    DrawBus(layers, QPointF(270.0, 330.0), QPointF(400.0, 420.0), 7, 4.0, 0.5, false);
    DrawBus(layers, QPointF(505.0, 380.0), QPointF(560.0, 430.0), 6, 4.0, 0.3, false);
    DrawBus(layers, QPointF(404.0, 96.0), QPointF(520.0, 196.0), 5, 4.0, 0.7, false);
    // Supply rails, wider than the signal traces.
    DrawTrace(layers, Route(QPointF(190.0, 470.0), QPointF(540.0, 470.0), 0.5), 4.5);
    DrawTrace(layers, Route(QPointF(560.0, 470.0), QPointF(560.0, 98.0), 0.5), 4.5);
    DrawTrace(layers, Route(QPointF(558.0, 60.0), QPointF(210.0, 52.0), 0.8), 4.5);
    // Both distances are 60, so the route is one 45-degree line and the lead has no effect.
    DrawTrace(layers, Route(QPointF(210.0, 52.0), QPointF(150.0, 112.0), 0.0), 4.5);
    std::mt19937& rng = layers.rng;
    // Short local connections that surface from the far side through a via at each end.
    for (int i = 0; i < 36; ++i) {
        const QPointF a(Range(rng, 150.0, 575.0), Range(rng, 45.0, 470.0));
        const QPointF b = a + QPointF(Range(rng, -70.0, 70.0), Range(rng, -50.0, 50.0));
        // Keeps random traces from ending in the jumper row, where they would clutter its labels.
        // A pair that fails the test is dropped and not drawn anew, so 36 is the upper limit. What
        // lies between the ends is not tested.
        const QRectF keepOut(296.0, 300.0, 150.0, 60.0);
        if (keepOut.contains(a) || keepOut.contains(b) || b.x() > 578.0 || b.y() > 478.0 ||
            b.x() < 145.0 || b.y() < 44.0)
            continue;
        DrawTrace(layers, Route(a, b, Uniform(rng)), Uniform(rng) < 0.8 ? 1.5 : 2.6);
        DrawVia(layers, a, true);
        DrawVia(layers, b, Uniform(rng) < 0.6);
    }
    for (int i = 0; i < 70; ++i) {
        const QPointF at(Range(rng, 140.0, 580.0), Range(rng, 42.0, 480.0));
        // The same reserve for single vias with slightly different borders. A dropped via does not
        // use the random number for its look, so changing these borders also alters everything
        // random that follows.
        const bool clear = !(at.x() > 300 && at.x() < 440 && at.y() > 290 && at.y() < 360);
        if (clear)
            DrawVia(layers, at, Uniform(rng) < 0.7);
    }
}

void DrawInputStage(Layers& layers, const InputStage& stage) {
    // Digits of the resistor bands: 4.7 kilohms for the eight inputs and 1 kilohm for the one
    // below them.
    const std::array<std::array<int, 3>, 2> values = {{{4, 7, 2}, {1, 0, 2}}};
    for (int i = 0; i < 8; ++i) {
        // The midpoint of the two trace ends, so the resistors follow when PlanInputStage is
        // changed.
        const QPointF centre = (stage.resistorLeft.at(i) + stage.resistorRight.at(i)) / 2.0;
        DrawAxialResistor(layers, At(centre.x(), centre.y()), values.at(0),
                          i == 0 ? QStringLiteral("R1-R8") : QString());
    }
    DrawSilkText(layers.board, QPointF(168.0, 296.0), 4.5, "R9");
    DrawAxialResistor(layers, At(168.0, 304.0), values.at(1), QString());
    for (int chip = 0; chip < 2; ++chip) {
        // Must match the position that PlanInputStage assumes for the coupler pins: 186 for the
        // first chip and 272 for the second.
        const double cy = 150.0 + chip * 86.0 + 36.0;
        DrawDip(layers, At(232.0, cy), 16, {"NV3104", "9734"}, chip == 0 ? "U3" : "U4");
    }
}

void DrawFilterStage(Layers& layers) {
    // Eight RC filters: a resistor and a capacitor per input, switched in by the jumper below.
    for (int i = 0; i < 8; ++i) {
        const double x = 326.0 + 12.0 * i;
        // Turned by 90 degrees, the parts stand upright. At 282 and 298 they are 16 apart, while
        // each is 10.4 long with its pads, so they do not touch.
        DrawChipPart(layers, At(x, 282.0, 90.0), false);
        DrawChipPart(layers, At(x, 298.0, 90.0), true);
    }
    DrawSilkText(layers.board, QPointF(300.0, 282.0), 4.5, "RN");
    DrawSilkText(layers.board, QPointF(300.0, 298.0), 4.5, "CF");
    // The header outline and its labels; FLT7 sits at the left end, FLT0 at the right.
    layers.board.setPen(QPen(kSilk, 1.0));
    layers.board.setBrush(Qt::NoBrush);
    // The eight headers span x = 321 to 415 and y = 312.5 to 340.5. The outline leaves at least
    // 2.5 units around them.
    layers.board.drawRect(QRectF(318.5, 309.5, 101.0, 35.0));
    DrawSilkText(layers.board, QPointF(303.5, 327.0), 6.5, "FLT7");
    DrawSilkText(layers.board, QPointF(434.5, 327.0), 6.5, "FLT0");
    DrawSilkText(layers.board, QPointF(368.5, 352.0), 5.0, "JP1  INPUT FILTER");
    for (int i = 0; i < 8; ++i) {
        // Centres are 12 apart and a header is 10 wide, which leaves a gap of 2 between
        // neighbours.
        const QPointF centre(326.0 + 12.0 * i, 326.5);
        for (double dy : {-kPitch * 0.8, kPitch * 0.8})
            DrawSolderJoint(layers.board, centre + QPointF(0, dy), 2.6);
        DrawTwoPinHeader(layers, centre);
    }
    // At -90 degrees DrawDip would put the reference left of the body, so none is passed and U5 is
    // lettered at the right end instead.
    DrawDip(layers, At(368.0, 246.0, -90.0), 14, {"NV3114", "9741"}, QString());
    DrawSilkText(layers.board, QPointF(418.0, 246.0), 5.0, "U5");
}

void DrawLogic(Layers& layers) {
    // DrawPlcc and DrawQfp take no reference, so the labels U2 and U1 are drawn here at fixed
    // places. Moving one of these two chips means moving its label as well.
    DrawPlcc(layers, At(356.0, 106.0), 70.0, 17, {"NVL", "4108-A", "9802 B"});
    DrawSilkText(layers.board, QPointF(300.0, 60.0), 5.5, "U2");
    DrawQfp(layers, At(452.0, 416.0), 78.0, 26, {"NORVALE", "NV4108B", "9811 TW"});
    DrawSilkText(layers.board, QPointF(452.0, 366.0), 5.5, "U1");
    DrawCrystal(layers, At(526.0, 320.0, 90.0));
    DrawSoic(layers, At(548.0, 418.0), 8, {"NV3008"}, "U6");
    DrawDip(layers, At(176.0, 372.0), 18, {"NV3118", "9745"}, "U7");
    DrawDip(layers, At(236.0, 384.0), 20, {"NV3120", "9740"}, "U8");
    DrawDip(layers, At(500.0, 170.0, -90.0), 20, {"NV3121", "9738"}, "U9");
    DrawSoic(layers, At(500.0, 238.0, -90.0), 14, {"NV3114"}, "U10");
}

void DrawPassives(Layers& layers) {
    DrawElectrolytic(layers, QPointF(560.0, 96.0), 14.0, "C1");
    DrawElectrolytic(layers, QPointF(296.0, 452.0), 11.0, "C2");
    DrawElectrolytic(layers, QPointF(120.0, 452.0), 12.0, "C3");
    const std::array<QPointF, 8> ceramics = {
        QPointF(204.0, 232.0), QPointF(204.0, 312.0), QPointF(176.0, 322.0), QPointF(270.0, 336.0),
        QPointF(420.0, 160.0), QPointF(440.0, 262.0), QPointF(540.0, 362.0), QPointF(294.0, 150.0)};
    // Numbering goes on after the three electrolytics, so the eight ceramics become C4 to C11. C12
    // and C13 are written out further down; a ninth ceramic would repeat C12.
    int n = 4;
    for (const QPointF& at : ceramics)
        DrawCeramic(layers, At(at.x(), at.y()), QStringLiteral("C%1").arg(n++));
    for (int i = 0; i < 6; ++i)
        DrawChipPart(layers, At(402.0 + i * 9.0, 466.0, 90.0), i % 2 == 0);
    for (int i = 0; i < 4; ++i)
        DrawChipPart(layers, At(500.0 + i * 9.0, 280.0, 90.0), i % 2 == 1);
    // Power indicator.
    const QTransform led = At(566.0, 148.0);
    DrawChipPart(layers, led, false);
    // DrawChipPart has returned the painters to picture coordinates, so the placement is set once
    // more to lay the green lens over the middle of the part.
    Place(layers, led);
    layers.parts.setPen(Qt::NoPen);
    layers.parts.setBrush(QColor(120, 230, 120, 200));
    layers.parts.drawRect(QRectF(-2.0, -1.8, 4.0, 3.6));
    Unplace(layers);
    DrawSilkText(layers.board, QPointF(566.0, 158.0), 4.5, "PWR");
    DrawSupplyModule(layers, At(96.0, 86.0));
    DrawResistorNetwork(layers, At(466.0, 300.0), 9, "RN1");
    DrawTantalum(layers, At(560.0, 296.0), "C12");
    DrawTantalum(layers, At(150.0, 122.0), "C13");
}

void DrawSilkScreen(Layers& layers) {
    QPainter& p = layers.board;
    // Seven letters of height 8 take 53.3 units, so this text ends at 473.3, ahead of the next one
    // at 486. The lettering goes on the board layer, where parts and shadows cover it.
    DrawText(p, QPointF(420.0, 42.0), 8.0, "NORVALE", kSilk, 1.3);
    DrawText(p, QPointF(486.0, 42.0), 8.0, "TK-4108", kSilk, 1.3);
    DrawText(p, QPointF(420.0, 55.0), 5.0, "PCI DIGITAL I/O      REV B", kSilk, 0.9);
    DrawText(p, QPointF(160.0, 476.0), 5.0, "ASSY 4108-01", kSilk, 0.9);
    DrawText(p, QPointF(48.0, 44.0), 5.0, "94V-0", kSilk, 0.9);
}

void DrawSticker(Layers& layers) {
    const QRectF label(150.0, 412.0, 64.0, 40.0);
    QPainter& p = layers.parts;
    CastShadow(layers, QTransform(), RectPath(label), 1.0, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(Diagonal(label, QColor(250, 250, 246), QColor(222, 222, 216)));
    p.drawRect(label);
    std::mt19937& rng = layers.rng;
    double x = label.left() + 5.0;
    p.setBrush(QColor(25, 25, 28));
    // Widths of bars and gaps are chosen at random, so the pattern does not encode the number
    // printed below it. A bar starts at least 6 units before the right edge and is at most 1.8
    // wide, so it stays on the label.
    while (x < label.right() - 6.0) {
        const double bar = Uniform(rng) < 0.5 ? 0.9 : 1.8;
        p.drawRect(QRectF(x, label.top() + 4.0, bar, 20.0));
        x += bar + (Uniform(rng) < 0.5 ? 1.0 : 1.9);
    }
    DrawText(p, QPointF(label.left() + 5.0, label.top() + 28.0), 4.0, "SN 041082",
             QColor(30, 30, 30), 0.7);
}

// A layer of scale device pixels per picture pixel; its painters draw in picture pixels.
QImage Layer(int scale) {
    // QImage leaves the new pixels uninitialised, so the caller has to fill the layer or paint all
    // of it before anything is blended onto it.
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    // With this ratio set, Qt scales the painter's coordinates, and the drawing functions need not
    // know the scale.
    image.setDevicePixelRatio(scale);
    return image;
}

// Scale is the number of device pixels per picture pixel. The random numbers are drawn in the
// same order at every scale, so the parts, traces and vias land on the same places.
QImage Compose(std::mt19937& rng, int scale) {
    // Board, shadow and parts stay separate until all parts are drawn, because the shadows are
    // blurred as a whole and must not soften the parts that cast them.
    QImage board = Layer(scale);
    QImage shadow = Layer(scale);
    QImage parts = Layer(scale);
    shadow.fill(Qt::transparent);
    parts.fill(Qt::transparent);
    {
        // The painters live in this inner block, so they are finished before the layers' pixels
        // are blurred and read below.
        QPainter boardPainter(&board);
        QPainter shadowPainter(&shadow);
        QPainter partsPainter(&parts);
        for (QPainter* p : {&boardPainter, &shadowPainter, &partsPainter})
            p->setRenderHint(QPainter::Antialiasing);
        Layers layers{boardPainter, shadowPainter, partsPainter, rng};

        DrawBackdrop(boardPainter);
        // The shadow of the whole card needs its own image: it lies between the backdrop and the
        // laminate, whereas the shadow layer goes on top of the board.
        QImage dropShadow = Layer(scale);
        dropShadow.fill(Qt::transparent);
        {
            QPainter drop(&dropShadow);
            drop.setRenderHint(QPainter::Antialiasing);
            drop.fillPath(BoardOutline().translated(5.0, 7.0), QColor(0, 0, 0, 120));
        }
        // The radius is in device pixels, so it grows with the scale to spread the shadow equally
        // far at both sizes.
        SoftBlur(dropShadow, 4 * scale, 3);
        boardPainter.drawImage(0, 0, dropShadow);
        DrawLaminate(boardPainter);
        // Keeps copper within the board's outline, also where a round cap or a via would reach
        // over the edge or into the key slot.
        boardPainter.setClipPath(BoardOutline());
        DrawPowerPlane(layers);
        // Worked out once and handed to both the routing and the input parts, so that the traces
        // end under the pads drawn later.
        const InputStage stage = PlanInputStage();
        DrawRouting(layers, stage);
        DrawFingerTraces(layers);
        boardPainter.setClipping(false);
        DrawGoldFingers(layers);
        DrawSilkScreen(layers);

        // Within a layer, later shapes cover earlier ones. This order also fixes the sequence of
        // random draws: routing comes first, then the sticker, then the bracket.
        DrawDsubInside(layers);
        DrawInputStage(layers, stage);
        DrawFilterStage(layers);
        DrawLogic(layers);
        DrawPassives(layers);
        DrawSticker(layers);
        // The bracket precedes the outer half of the connector, whose shell overlaps the plate by
        // one unit.
        DrawBracket(layers);
        DrawDsubOutside(layers);
    }
    SoftBlur(shadow, 2 * scale, 3);
    // A second, wider pass adds the faint penumbra that surrounds taller parts.
    QImage penumbra = shadow.copy();
    // It starts from the shadow that is blurred already and spreads it further. Both are laid on
    // the board, so the shadow is darkest close to the part and thins out with distance.
    SoftBlur(penumbra, 5 * scale, 2);
    QPainter finish(&board);
    finish.drawImage(0, 0, penumbra);
    finish.drawImage(0, 0, shadow);
    finish.drawImage(0, 0, parts);
    finish.end();
    // Everything is opaque by now, and Develop reads and writes the pixels as plain 32-bit RGB.
    QImage photo = board.convertToFormat(QImage::Format_RGB32);
    Develop(photo, rng, scale);
    // Develop still needs the ratio, so that its blurred copy lines up with the picture. After
    // that the picture counts as plain pixels.
    photo.setDevicePixelRatio(1);
    return photo;
}

// ---------------------------------------------------------------------------------------------
// JPEG output: baseline JFIF, 8-bit, three components.

std::vector<unsigned char> EncodeJpeg(const QImage& image, int quality) {
    // libjpeg is told to expect three bytes per pixel in the order red, green, blue, which is how
    // this format stores them.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler must be in place before the compressor is created, as creating it can
    // already report errors. The standard handler ends the program on a fatal error, so there are
    // no results to check here.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // Starting with a null pointer and size 0 makes libjpeg allocate the buffer itself and enlarge
    // it as needed. Both variables must live until compression has finished.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before, and the settings below
    // come after so that they are not overwritten.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation values to 8 bits, which baseline JPEG requires.
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.write_JFIF_header = TRUE;
    cinfo.optimize_coding = FALSE;
    // Unit 1 means dots per inch, so the file states 96 by 96.
    cinfo.density_unit = 1;
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg advances next_scanline itself. Rows are fetched one at a time because QImage pads
    // them to a multiple of 4 bytes, so they need not follow each other without gaps.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The size is final only after jpeg_finish_compress. The bytes are copied because the buffer
    // belongs to the caller: jpeg_destroy_compress does not release it, hence the call to free
    // below.
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// The quality whose output lands nearest the target size.
int QualityNearTarget(const QImage& image) {
    int best = 0;
    long bestSize = 0;
    // All 56 settings are tried by really encoding the picture. If none comes close to the target,
    // the nearest end of the range is still returned.
    for (int quality = 40; quality <= 95; ++quality) {
        const long size = long(EncodeJpeg(image, quality).size());
        // A best of 0 means that nothing has been tried yet. Sizes of 60500 and 63000 are 1500 and
        // 1000 away from the target, so the second wins; at equal distance the lower quality
        // stays.
        if (best == 0 || std::abs(size - kTargetBytes) < std::abs(bestSize - kTargetBytes)) {
            best = quality;
            bestSize = size;
        }
    }
    return best;
}

bool WriteFile(const char* path, const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the test, so the file is closed even after a short write. Its result
    // counts too, since buffered data may fail to reach the disk only at that point.
    if (std::fclose(file) != 0 || !written) {
        std::perror(path);
        return false;
    }
    std::printf("%s: %zu bytes\n", path, bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2 and a failed write returns 1, so that a build can tell them apart.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [LARGE.jpg]\n", argv[0]);
        return 2;
    }
    std::mt19937 rng(kSeed);
    const QImage photo = Compose(rng, 1);
    // The small picture alone decides the quality. The target size does not apply to the large
    // one, whose file may be of any size.
    const int quality = QualityNearTarget(photo);
    if (!WriteFile(argv[1], EncodeJpeg(photo, quality)))
        return 1;
    if (argc == 3) {
        // The large picture is compressed alike, so that both show the card equally well.
        std::mt19937 largeRng(kSeed);
        // largeRng starts afresh from the seed because the first picture has already advanced rng.
        // Continuing with rng would scatter the traces and vias differently.
        if (!WriteFile(argv[2], EncodeJpeg(Compose(largeRng, 2), quality)))
            return 1;
    }
    return 0;
}
