#include "TBoardImage.h"

#include "ESetupError.h"
#include "SetupAccessibility.h"
#include "SetupTypes.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TComponentIndex.h"
#include "TFrameWatch.h"
#include "TLayoutReferences.h"
#include "TMainPlace.h"
#include "TSpotGroups.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QWindow>

#include <cmath>

using namespace SetupEnums;

class TBoardImagePrivate {
public:
    explicit TBoardImagePrivate(TBoardImage* owner) : FSpotGroups(owner) {}

    // Both children of the panel, made by it once this state exists: the panel's event handler,
    // which hears of every child added, reads it.
    TPicture* FPicture = nullptr;
    TPicture* FLargePicture = nullptr;
    // The large picture brought to the device size it was last drawn at, when that differs from
    // its own: scaling it at every paint would cost more than the paint itself.
    QImage FScaledLarge;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FPainting = false;
    double FAspect = 1.0;
    bool FScale = true;
    TNamedReference<QMenuBar> FMenu;
    bool FCenterOnForm = true;
    bool FDesignPosSaved = false;
    QPointer<TFrameWatch> FWindowFrame;
    TNamedReference<TBoardHighlight> FFirst;
    QString FPictureSource;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FAutoSize = true;
    // The first run-time paint has set up the spots' menu items.
    bool FSpotMenusDone = false;
    // Between the board's show and hide events.
    bool FShown = false;
    // A spot was shown before the board's own show event.
    bool FSpotTabOrderPending = false;
    TSpotGroups FSpotGroups;
};

TBoardImage::TBoardImage(QWidget* parent)
    : QWidget(parent), d(std::make_unique<TBoardImagePrivate>(this)) {
    // The photograph first.
    d->FPicture = new TPicture(this);
    d->FLargePicture = new TPicture(this);
    connect(d->FPicture, &TPicture::Changed, this, &TBoardImage::PictureUpdated);
    connect(d->FLargePicture, &TPicture::Changed, this, &TBoardImage::LargePictureUpdated);
    resize(105, 105);
    InstallSetupAccessibility();
}

TBoardImage::~TBoardImage() = default;

TBoardHighlight* TBoardImage::First() const {
    return d->FFirst;
}

QMenuBar* TBoardImage::Menu() const {
    return d->FMenu;
}

void TBoardImage::setMenu(QMenuBar* value) {
    d->FMenu.Set(value);
    emit MenuChanged();
}

QString TBoardImage::FirstName() const {
    return d->FFirst.Name();
}

QString TBoardImage::MenuName() const {
    return d->FMenu.Name();
}

bool TBoardImage::CenterOnForm() const {
    return d->FCenterOnForm;
}

void TBoardImage::setCenterOnForm(bool value) {
    if (d->FCenterOnForm == value)
        return;
    d->FCenterOnForm = value;
    emit CenterOnFormChanged(value);
}

bool TBoardImage::Scale() const {
    return d->FScale;
}

bool TBoardImage::AutoSize() const {
    return d->FAutoSize;
}

bool TBoardImage::Center() const {
    return d->FCenter;
}

bool TBoardImage::Stretch() const {
    return d->FStretch;
}

bool TBoardImage::Transparent() const {
    return d->FTransparent;
}

TPicture* TBoardImage::Picture() const {
    return d->FPicture;
}

QString TBoardImage::PictureSource() const {
    return d->FPictureSource;
}

TPicture* TBoardImage::LargePicture() const {
    return d->FLargePicture;
}

bool TBoardImage::DesignPosSaved() const {
    return d->FDesignPosSaved;
}

int TBoardImage::DesignLeft() const {
    return d->FDesignLeft;
}

int TBoardImage::DesignTop() const {
    return d->FDesignTop;
}

double TBoardImage::Aspect() const {
    return d->FAspect;
}

template <class T>
bool TBoardImage::SetReferenceName(TNamedReference<T>& reference, const QString& value) {
    if (value == reference.Name())
        return false;
    reference.Set(nullptr);
    reference.SetPendingName(value);
    if (Designing() && !Loading())
        ResolveReferences();
    return true;
}

void TBoardImage::setFirst(const QString& value) {
    if (SetReferenceName(d->FFirst, value))
        emit FirstChanged();
}

void TBoardImage::setMenu(const QString& value) {
    if (SetReferenceName(d->FMenu, value))
        emit MenuChanged();
}

void TBoardImage::ResolveReferences() {
    ResolveReferencesIn(TComponentIndex(OwnerOf(this)));
}

void TBoardImage::ResolveReferencesIn(const TComponentIndex& components) {
    // A designer may make a form's resources readable only after it has read the form.
    if (Designing() && !d->FPicture->HasGraphic() && !d->FPictureSource.isEmpty())
        LoadDesignPicture();
    // A name that names nothing (yet) is kept, so that the layout keeps it as written.
    if (auto* first = components.Find<TBoardHighlight>(d->FFirst.PendingName()))
        d->FFirst.Set(first);
    if (auto* menu = components.Find<QMenuBar>(d->FMenu.PendingName()))
        d->FMenu.Set(menu);
    if (!Designing())
        ReportUnresolvedReferences();
}

void TBoardImage::ReportUnresolvedReferences() const {
    if (!d->FFirst.PendingName().isEmpty())
        TLayoutReferences::ReportUnresolved(this, "First", d->FFirst.PendingName(),
                                            "TBoardHighlight");
    if (!d->FMenu.PendingName().isEmpty())
        TLayoutReferences::ReportUnresolved(this, "Menu", d->FMenu.PendingName(), "QMenuBar");
}

void TBoardImage::setPicture(const QString& value) {
    if (d->FPictureSource == value)
        return;
    d->FPictureSource = value;
    if (Designing())
        LoadDesignPicture();
    else
        LoadRunTimePicture();
    emit PictureChanged(value);
}

namespace {
QByteArray ReadPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        //: %1 is the picture's file or resource, %2 why it cannot be opened.
        throw ESetupError(TBoardImage::tr("%1 cannot be read: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Where the photograph drawn at twice the size lies beside it, by the name Qt's own image
// loading gives such files: "board@2x.jpg" beside "board.jpg".
QString LargeSourceOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash ? dot : path.size();
    return path.left(at) + QStringLiteral("@2x") + path.mid(at);
}
} // namespace

// The photograph is decoded as the layout names it, so that a template needs no code for it.
void TBoardImage::LoadRunTimePicture() {
    if (d->FPictureSource.isEmpty()) {
        setPicture(static_cast<const TPicture*>(nullptr));
        setLargePicture(nullptr);
        return;
    }
    TPicture picture;
    try {
        picture.LoadFromJpeg(ReadPictureFile(d->FPictureSource));
    } catch (const std::exception& error) {
        setPicture(static_cast<const TPicture*>(nullptr));
        setLargePicture(nullptr);
        ReportPictureError(QString::fromUtf8(error.what()));
        return;
    }
    setPicture(&picture);
    LoadLargePicture();
}

// Decoding the large picture costs time and memory that a screen of one device pixel per pixel
// would never use; a damaged or missing one leaves the board enlarging its picture instead.
void TBoardImage::LoadLargePicture() {
    setLargePicture(nullptr);
    if (!qGuiApp || qGuiApp->devicePixelRatio() <= 1)
        return;
    const QString large = LargeSourceOf(d->FPictureSource);
    if (!QFile::exists(large))
        return;
    TPicture picture;
    try {
        picture.LoadFromJpeg(ReadPictureFile(large));
    } catch (const std::exception&) {
        return;
    }
    setLargePicture(&picture);
}

// A damaged photograph is the template's own fault, but the user still gets the window: the
// standard error box says what went wrong, and the board stays empty.
void TBoardImage::ReportPictureError(const QString& error) {
    //: %1 is the board picture's component name, %2 why the photograph cannot be shown.
    const QString message =
        tr("The card photograph (picture of %1) cannot be shown: %2").arg(objectName(), error);
    if (TApplication* application = TApplication::Instance())
        application->ShowException(message);
    else
        qWarning().noquote() << message;
}

void TBoardImage::LoadDesignPicture() {
    // The engineer sees at once what was chosen; what cannot be decoded shows as no picture.
    TPicture picture;
    QFile file(d->FPictureSource);
    try {
        if (file.open(QIODevice::ReadOnly))
            picture.LoadFromJpeg(file.readAll());
    } catch (const std::exception&) {
        picture.Clear();
    }
    setPicture(&picture);
}

void TBoardImage::setScale(bool value) {
    if (d->FScale == value)
        return;
    d->FScale = value;
    PictureUpdated();
    emit ScaleChanged(value);
}

void TBoardImage::setAutoSize(bool value) {
    if (d->FAutoSize == value)
        return;
    d->FAutoSize = value;
    PictureUpdated();
    emit AutoSizeChanged(value);
}

void TBoardImage::setCenter(bool value) {
    if (d->FCenter == value)
        return;
    d->FCenter = value;
    PictureUpdated();
    emit CenterChanged(value);
}

void TBoardImage::setStretch(bool value) {
    if (d->FStretch == value)
        return;
    d->FStretch = value;
    PictureUpdated();
    emit StretchChanged(value);
}

void TBoardImage::setTransparent(bool value) {
    if (d->FTransparent == value)
        return;
    d->FTransparent = value;
    PictureUpdated();
    emit TransparentChanged(value);
}

void TBoardImage::setPicture(const TPicture* value) {
    if (value)
        d->FPicture->Assign(*value);
    else
        d->FPicture->Clear();
}

void TBoardImage::setLargePicture(const TPicture* value) {
    if (value)
        d->FLargePicture->Assign(*value);
    else
        d->FLargePicture->Clear();
}

void TBoardImage::LargePictureUpdated() {
    d->FScaledLarge = QImage();
    update();
}

QRect TBoardImage::DrawRect() const {
    const int pictureWidth = d->FPicture->Width();
    const int pictureHeight = d->FPicture->Height();
    if (d->FStretch)
        return rect();
    if (d->FCenter)
        return QRect((width() - pictureWidth) / 2, (height() - pictureHeight) / 2, pictureWidth,
                     pictureHeight);
    return QRect(0, 0, pictureWidth, pictureHeight);
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const {
    const int pictureWidth = d->FPicture->Width();
    const int pictureHeight = d->FPicture->Height();
    if (Designing() && (pictureWidth <= 0 || pictureHeight <= 0))
        return true;
    // The panel has no alignment of its own: both sides follow the picture.
    newWidth = pictureWidth;
    newHeight = pictureHeight;
    return true;
}

void TBoardImage::HoldAutoSize() {
    // Without a picture the panel keeps its size: at run time it would otherwise collapse to
    // nothing.
    if (!d->FAutoSize || d->FPicture->Width() <= 0 || d->FPicture->Height() <= 0)
        return;
    int newWidth = width();
    int newHeight = height();
    CanAutoSize(newWidth, newHeight);
    if (newWidth != width() || newHeight != height())
        resize(newWidth, newHeight);
}

void TBoardImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    HoldAutoSize();
}

void TBoardImage::PictureUpdated() {
    const int pictureWidth = d->FPicture->Width();
    const int pictureHeight = d->FPicture->Height();
    if (pictureWidth > 0 && pictureHeight > 0) {
        d->FAspect = static_cast<double>(pictureHeight) / pictureWidth;
        if (d->FAutoSize)
            setGeometry(x(), y(), pictureWidth, pictureHeight);
    }
    bool opaque = false;
    if (d->FPicture->HasGraphic()) {
        const auto kind = d->FPicture->GraphicKind();
        if (kind != TPicture::TGraphicKind::Icon && kind != TPicture::TGraphicKind::Metafile) {
            // The picture notifies again when its transparency changes; block that echo.
            const QSignalBlocker blocker(d->FPicture);
            d->FPicture->setTransparent(d->FTransparent);
        }
        opaque = !d->FPicture->Transparent() &&
                 (d->FStretch || (pictureWidth >= width() && pictureHeight >= height()));
    }
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    if (d->FPainting)
        repaint();
    else
        update();
}

QImage TBoardImage::SharpGraphic(qreal ratio) const {
    if (ratio <= 1 || !d->FPicture->HasGraphic() || !d->FLargePicture->HasGraphic())
        return QImage();
    const QImage& large = d->FLargePicture->Graphic();
    const QSize device = (QSizeF(DrawRect().size()) * ratio).toSize();
    if (device.isEmpty() || large.size() == device)
        return large;
    if (d->FScaledLarge.size() != device) {
        // Area-averaged, so the fine lettering thins out evenly instead of dropping pixels.
        d->FScaledLarge = large.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return d->FScaledLarge;
}

void TBoardImage::DrawPicture(QPainter& painter) const {
    if (!d->FPicture->HasGraphic() || !painter.isActive())
        return;
    const QRect target = DrawRect();
    // The surface actually painted on tells the density, also when the panel is rendered into an
    // image of another density than its screen's.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
    const QImage sharp = SharpGraphic(ratio);
    if (!sharp.isNull()) {
        // Device pixel for device pixel: the picture's size in layout pixels may be fractional.
        painter.drawImage(QRectF(target.topLeft(), QSizeF(sharp.size()) / ratio), sharp);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          target.size() != d->FPicture->Graphic().size());
    painter.drawImage(target, d->FPicture->Graphic());
}

void TBoardImage::PaintPictureInto(QImage& target, const QRect& area) const {
    QPainter painter(&target);
    painter.translate(-area.topLeft());
    DrawPicture(painter);
}

QSize TBoardImage::ParentOuterSize() const {
    QWidget* parent = parentWidget();
    if (!parent)
        return QSize();
    // The main window's client area stands for the window: the outer size, frame, caption and
    // menu bar included, is what the panel centres on.
    QWidget* window = parent->window();
    if (parent != window && parent != TMainPlace::ClientAreaOf(window))
        return parent->size();
    // By the frame the window manager told: Qt's own measure, taken while the window manager was
    // still rearranging the frame (a window maximised just after it was moved), stays wrong until
    // the next change.
    return TMainPlace::OuterOf(window).size();
}

bool TBoardImage::CenterInParent() {
    const QSize outer = ParentOuterSize();
    if (!outer.isValid())
        return false;
    const QPoint place((outer.width() - width()) / 2, (outer.height() - height()) / 2);
    if (place == pos())
        return false;
    move(place);
    return true;
}

void TBoardImage::RecordDesignPlace() {
    if (d->FDesignPosSaved)
        return;
    d->FDesignLeft = x();
    d->FDesignTop = y();
    d->FDesignPosSaved = true;
}

void TBoardImage::WatchWindow() {
    QWidget* top = window();
    top->installEventFilter(this);
    if (QWindow* handle = top->windowHandle())
        handle->installEventFilter(this);
    // The panel centres on the window's outer size, frame included. A window manager gives a
    // maximised window another frame than a restored one, and tells it after the window has its
    // new size and has painted: the panel centres again then.
    if (top != this && (!d->FWindowFrame || d->FWindowFrame->parent() != top)) {
        d->FWindowFrame = new TFrameWatch(top);
        connect(d->FWindowFrame, &TFrameWatch::FrameChanged, this, [this] {
            if (d->FCenterOnForm && !Designing() && isVisible() && CenterInParent())
                update();
        });
    }
}

bool TBoardImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched->parent() == this && FilterSpotEvent(watched, event))
        return true;
    // The window is about to paint: the panel takes its place first, so that the paint finds it
    // there. Moved during its own paint, it would be painted at its old place first, handed to
    // the window system so, and painted again, the first frame showing the photograph off centre.
    const QWidget* top = window();
    const bool exposed = event->type() == QEvent::Expose && watched == top->windowHandle() &&
                         top->windowHandle()->isExposed();
    const bool updating = event->type() == QEvent::UpdateRequest && watched == top;
    if ((exposed || updating) && isVisible()) {
        RecordDesignPlace();
        if (d->FCenterOnForm && !Designing())
            CenterInParent();
    }
    return QWidget::eventFilter(watched, event);
}

void TBoardImage::paintEvent(QPaintEvent*) {
    RecordDesignPlace();
    // A paint that moved the panel was clipped to its old place: it paints again in full.
    if (d->FCenterOnForm && !Designing() && CenterInParent())
        update();
    if (!Designing() && !d->FSpotMenusDone) {
        d->FSpotMenusDone = true;
        SetUpSpotMenus();
        MakeSpotLooksAfterThisFrame();
    }
    QPainter painter(this);
    if (Designing()) {
        if (d->FScale) {
            const int scaledHeight = static_cast<int>(std::lrint(width() * d->FAspect));
            if (scaledHeight != height())
                resize(width(), scaledHeight);
        }
        PaintDesignOutline(painter);
    }
    const bool wasPainting = d->FPainting;
    d->FPainting = true;
    struct TRestore {
        bool& Flag;
        bool Value;
        ~TRestore() { Flag = Value; }
    } restore{d->FPainting, wasPainting};
    if (d->FPicture->HasGraphic())
        DrawPicture(painter);
}

void TBoardImage::MakeSpotLooksAfterThisFrame() {
    // The first frame shows the spots idle: their bright and hot looks are made once it has gone
    // to the window system (a queued call runs after the paint pass), not before it, and not at
    // the first hover either, whose popup would then come later. A spot painted later makes its
    // looks when they are first shown.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (QObject* child : children()) {
                if (auto* spot = qobject_cast<TBoardHighlight*>(child)) {
                    spot->BrightImage();
                    spot->HotImage();
                }
            }
        },
        Qt::QueuedConnection);
}

void TBoardImage::SetUpSpotMenus() {
    // The board paints before its spots, and they paint in child order, lowest first: set up
    // here in that order, their items stand as if every spot had painted. A spot scrolled out of
    // sight or beyond a small screen is still listed; a hidden one waits for its own first paint.
    // The names the menu's owner holds are read once for all the spots: the items' names are
    // numbered to be unique among them, and walking the whole form for each spot would cost the
    // number of spots times the size of the form. So are the captions of each menu, which every
    // spot looks through for its group's item.
    QHash<const QMenu*, QSet<QString>> menuCaptions;
    QSet<QString> takenNames;
    QSet<QString>* names = nullptr;
    if (QObject* owner = Menu() ? Menu()->parent() : nullptr) {
        for (const QObject* component : owner->findChildren<QObject*>())
            takenNames.insert(component->objectName());
        names = &takenNames;
    }
    for (QObject* child : children()) {
        auto* spot = qobject_cast<TBoardHighlight*>(child);
        // A spot being designed adds nothing to the menus, whatever the board is.
        if (spot && !spot->isWindow() && !spot->isHidden() && !spot->Designing())
            spot->SetUpMenuOnce(names, &menuCaptions);
    }
}

bool TBoardImage::DeferSpotTabOrder() {
    if (d->FShown)
        return false;
    d->FSpotTabOrderPending = true;
    return true;
}

void TBoardImage::PaintDesignOutline(QPainter& painter) const {
    // A hollow rectangle over the whole panel, its right and bottom edges inside it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    painter.restore();
}

TSpotGroups& TBoardImage::SpotGroups() const {
    return d->FSpotGroups;
}

// What the board follows of its spots, and what it keeps from them.
bool TBoardImage::FilterSpotEvent(QObject* watched, QEvent* event) {
    auto* spot = qobject_cast<TBoardHighlight*>(watched);
    if (!spot)
        return false;
    switch (event->type()) {
    // The window's activation passes to every control in it, each of which repaints when its
    // palette differs between an active and an inactive window. A spot's look owes nothing to
    // the palette, and every hover activates the popup and then the window again: on a board of
    // many spots, passing it on made each hover cost as much as the board has spots.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::ZOrderChange:
        d->FSpotGroups.Restacked(spot);
        return false;
    case QEvent::ParentChange:
        d->FSpotGroups.Forget();
        return false;
    default:
        return false;
    }
}

bool TBoardImage::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        d->FSpotGroups.Forget();
        // Every child is watched, since a child being added is not yet what it will be: only
        // the spots' events are then looked at.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (event->type() == QEvent::ChildAdded)
            child->installEventFilter(this);
        else
            child->removeEventFilter(this);
    }
    if (event->type() == UM_STARTTOUR) {
        StartTour();
        return true;
    }
    if (event->type() == QEvent::Show) {
        WatchWindow();
        // The spots had their show events before the board's: their tab order is linked now.
        d->FShown = true;
        if (d->FSpotTabOrderPending) {
            d->FSpotTabOrderPending = false;
            TBoardHighlight::ArrangeTabOrderOf(this);
        }
    } else if (event->type() == QEvent::Hide) {
        d->FShown = false;
    }
    return QWidget::event(event);
}

void TBoardImage::StartTour() {
    if (!d->FFirst)
        return;
    d->FFirst->CMMouseEnter(WParamFromPlatform);
    d->FFirst->Click();
    d->FFirst->CMMouseLeave(WParamFromPlatform);
}
