#include "THelpForm.h"

#include "Anchors.h"
#include "ReadableColours.h"
#include "SetupTypes.h"
#include "TApplication.h"
#include "TFramedPlacement.h"
#include "THideOnClose.h"
#include "TMainPlace.h"
#include "TRtfReader.h"
#include "WindowFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace SetupEnums;

namespace {
const QRect HelpRichBounds(0, 24, 305, 73);
const QRect StartButtonBounds(0, 105, 173, 25);
constexpr int BottomMargin = 8;

// Larger fonts (QT_FONT_DPI) and a scale factor both give the program more device pixels per
// layout pixel, its texts included: the screen's factor counts device pixels, so that the window
// grows with its text and shows at any font size what it shows at 96 dpi.
QSize DevicePixels(const QRect& monitor) {
    const QScreen* screen = QGuiApplication::screenAt(monitor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QSize(static_cast<int>(std::lrint(monitor.width() * ratio)),
                 static_cast<int>(std::lrint(monitor.height() * ratio)));
}
} // namespace

// The Help window's controls and the state of its centring on the main window.
class THelpFormPrivate {
public:
    QLabel* FHelpLabel = nullptr;
    QTextEdit* FHelpRich = nullptr;
    QPushButton* FStartButton = nullptr;
    bool FPlaced = false;
    bool FFollowMainForm = false;
    QPoint FCentredAt;
    // Where the client area went when the window was last centred; a user's move changes it.
    QPoint FCentredClient;
    TFramedPlacement* FPlacement = nullptr;
};

THelpForm::THelpForm(QWidget* owner, const QByteArray& helpRtf)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      d(std::make_unique<THelpFormPrivate>()) {
    setObjectName(QStringLiteral("HelpForm"));
    new THideOnClose(this);
    setWindowTitle(tr("Instructions for Settings utility"));
    d->FPlacement = new TFramedPlacement(this);
    connect(d->FPlacement, &TFramedPlacement::PlaceAgain, this, &THelpForm::FrameChanged);
    resize(320, 240);
    CreateControls(helpRtf);
    ArrangeControls();
    // Scaled for the monitor the user has the main window on, where the window opens.
    const TMainPlace place = TMainPlace::Of(MainForm());
    ScaleToScreen(DevicePixels(place.Monitor.Geometry));
    // However large the text, the window fits on the monitor's free area.
    const QSize freeClient = place.Monitor.WorkArea.size().shrunkBy(FrameMargins());
    if (!freeClient.isEmpty())
        SetClientSize(size().boundedTo(freeClient));
}

THelpForm::~THelpForm() = default;

QLabel* THelpForm::HelpLabel() const {
    return d->FHelpLabel;
}

QTextEdit* THelpForm::HelpRich() const {
    return d->FHelpRich;
}

QPushButton* THelpForm::StartButton() const {
    return d->FStartButton;
}

void THelpForm::CreateControls(const QByteArray& helpRtf) {
    d->FHelpLabel = new QLabel(tr("How to use this program"), this);
    d->FHelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    QFont labelFont(QStringLiteral("Verdana"));
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    d->FHelpLabel->setFont(labelFont);
    d->FHelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    d->FHelpLabel->setGeometry(0, 0, width(), d->FHelpLabel->sizeHint().height());
    SetAnchors(d->FHelpLabel, akLeft | akTop | akRight);

    d->FHelpRich = new QTextEdit(this);
    d->FHelpRich->setObjectName(QStringLiteral("HelpRich"));
    d->FHelpRich->setGeometry(HelpRichBounds);
    d->FHelpRich->setReadOnly(true);
    d->FHelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d->FHelpRich->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = d->FHelpRich->palette();
    palette.setColor(QPalette::Base, QColor(0xDD, 0xDD, 0xDD));
    d->FHelpRich->setPalette(palette);
    // The caret lets a screen reader read the text line by line; the label above names it.
    d->FHelpRich->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    d->FHelpRich->setAccessibleName(d->FHelpLabel->text());
    d->FHelpLabel->setBuddy(d->FHelpRich);
    TRtfReader::Load(d->FHelpRich->document(), helpRtf);
    BackUnreadableRuns(d->FHelpRich->document(), palette.color(QPalette::Base));
    // The reader leaves the text cursor at the end; the reader of the help starts at the top.
    d->FHelpRich->moveCursor(QTextCursor::Start);

    d->FStartButton = new QPushButton(tr("Start"), this);
    d->FStartButton->setObjectName(QStringLiteral("StartButton"));
    d->FStartButton->setGeometry(StartButtonBounds);
    d->FStartButton->setDefault(true);
    d->FStartButton->setAutoDefault(true);
    connect(d->FStartButton, &QPushButton::clicked, this, &THelpForm::StartButtonClick);
    // The button comes first in the tab order and has the focus when the window opens.
    setTabOrder(d->FStartButton, d->FHelpRich);
    d->FStartButton->setFocus();
}

void THelpForm::ArrangeControls() {
    SetClientSize(QSize(d->FHelpRich->width(), height()));
    const QSize beforeFit = size();
    FitClientToChildren(this);
    DeliverResize(beforeFit);
    SetClientSize(QSize(width(), height() + BottomMargin));
    SetAnchors(d->FHelpRich, akLeft | akTop | akRight | akBottom);
    d->FStartButton->move((width() - d->FStartButton->width()) / 2, d->FStartButton->y());
    SetAnchors(d->FStartButton, akBottom);
}

void THelpForm::ScaleToScreen(const QSize& screenSize) {
    const double factor = ScreenScale(screenSize);
    SetClientSize(QSize(static_cast<int>(std::lrint(width() * factor)),
                        static_cast<int>(std::lrint(height() * factor))));
}

QPoint THelpForm::CentredCorner(const QSize& own, const QSize& mainSize, const TMainPlace& main) {
    const QPoint centred(main.Origin.x() + (mainSize.width() - own.width()) / 2,
                         main.Origin.y() + (mainSize.height() - own.height()) / 2);
    return main.KeptOnWorkArea(QRect(centred, own));
}

double THelpForm::ScreenScale(const QSize& screenSize) {
    const double factor = std::min(screenSize.height() / 450.0, screenSize.width() / 800.0);
    return std::max(factor, 1.0);
}

void THelpForm::SetClientSize(const QSize& size) {
    const QSize oldSize = this->size();
    resize(size);
    DeliverResize(oldSize);
}

// A hidden widget keeps its resize event until it is shown; the anchored controls must follow
// every step of the arrangement now, or the later steps would measure stale places.
void THelpForm::DeliverResize(const QSize& oldSize) {
    if (isVisible() || oldSize == size())
        return;
    QResizeEvent event(size(), oldSize);
    QCoreApplication::sendEvent(this, &event);
}

void THelpForm::showEvent(QShowEvent* event) {
    if (!d->FPlaced && !event->spontaneous()) {
        d->FPlaced = true;
        d->FFollowMainForm = true;
        if (QWidget* mainForm = MainForm())
            mainForm->installEventFilter(this);
        CenterOnMainForm();
    }
    QWidget::showEvent(event);
}

void THelpForm::hideEvent(QHideEvent* event) {
    // Shown again, the window goes where it was left, wherever the main window is by then.
    d->FFollowMainForm = false;
    QWidget::hideEvent(event);
}

QWidget* THelpForm::MainForm() {
    return TApplication::MainFormNow();
}

QMargins THelpForm::FrameMargins() const {
    return d->FPlacement->Frame(MainForm());
}

void THelpForm::CenterOnMainForm() {
    const QWidget* mainForm = MainForm();
    if (!mainForm)
        return;
    d->FCentredAt = CentredCorner(size().grownBy(FrameMargins()),
                                  TMainPlace::OuterOf(mainForm).size(), TMainPlace::Of(mainForm));
    PlaceOuterCorner(this, d->FCentredAt, FrameMargins());
    d->FCentredClient = geometry().topLeft();
    d->FPlacement->Placed();
}

// The centring works on outer sizes, which are only known once the window manager has framed
// both windows, and on the main window's final place: until the user moves the window or hides
// it, it follows both.
void THelpForm::FollowMainForm() {
    if (d->FFollowMainForm && isVisible() && geometry().topLeft() == d->FCentredClient)
        CenterOnMainForm();
}

void THelpForm::FrameChanged() {
    if (d->FFollowMainForm)
        CenterOnMainForm();
}

bool THelpForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MainForm() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        FollowMainForm();
    return QWidget::eventFilter(watched, event);
}

void THelpForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        d->FStartButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The rich text keeps Enter for itself, as an editor would.
        if (QWidget* focus = focusWidget();
            focus == d->FHelpRich || d->FHelpRich->isAncestorOf(focus))
            break;
        d->FStartButton->click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

QWidget* THelpForm::MainClientArea() {
    QWidget* mainForm = MainForm();
    return mainForm ? TMainPlace::ClientAreaOf(mainForm) : nullptr;
}

void THelpForm::StartButtonClick() {
    hide();
    const QWidget* client = MainClientArea();
    if (!client)
        return;
    const QObjectList children = client->children();
    for (QObject* child : children) {
        if (child->isWidgetType() && child->inherits("TBoardImage")) {
            QEvent startTour(UM_STARTTOUR);
            QCoreApplication::sendEvent(child, &startTour);
            return;
        }
    }
}
