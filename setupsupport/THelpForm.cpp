#include "THelpForm.h"

#include "Anchors.h"
#include "SetupTypes.h"
#include "TApplication.h"
#include "TFrameWatch.h"
#include "THideOnClose.h"
#include "TMainPlace.h"
#include "TRtfReader.h"
#include "WindowFrame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
const QRect HelpRichBounds(0, 24, 305, 73);
const QRect StartButtonBounds(0, 105, 173, 25);
constexpr int BottomMargin = 8;
} // namespace

THelpForm::THelpForm(QWidget* owner, const QByteArray& helpRtf)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("HelpForm"));
    new THideOnClose(this);
    setWindowTitle(QStringLiteral("Instructions for Settings utility"));
    FFrameWatch = new TFrameWatch(this);
    connect(FFrameWatch, &TFrameWatch::FrameChanged, this, &THelpForm::FrameChanged);
    resize(320, 240);
    CreateControls(helpRtf);
    ArrangeControls();
    // Scaled for the monitor the user has the main window on, where the window opens.
    ScaleToScreen(TMainPlace::Of(MainForm()).Monitor.Geometry.size());
}

void THelpForm::CreateControls(const QByteArray& helpRtf) {
    FHelpLabel = new QLabel(QStringLiteral("How to use this program"), this);
    FHelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    QFont labelFont(QStringLiteral("Verdana"));
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    FHelpLabel->setFont(labelFont);
    FHelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    FHelpLabel->setGeometry(0, 0, width(), FHelpLabel->sizeHint().height());
    SetAnchors(FHelpLabel, akLeft | akTop | akRight);

    FHelpRich = new QTextEdit(this);
    FHelpRich->setObjectName(QStringLiteral("HelpRich"));
    FHelpRich->setGeometry(HelpRichBounds);
    FHelpRich->setReadOnly(true);
    FHelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FHelpRich->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette palette = FHelpRich->palette();
    palette.setColor(QPalette::Base, QColor(0xDD, 0xDD, 0xDD));
    FHelpRich->setPalette(palette);
    // The caret lets a screen reader read the text line by line; the label above names it.
    FHelpRich->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    FHelpRich->setAccessibleName(FHelpLabel->text());
    FHelpLabel->setBuddy(FHelpRich);
    TRtfReader::Load(FHelpRich->document(), helpRtf);
    // The reader leaves the text cursor at the end; the reader of the help starts at the top.
    FHelpRich->moveCursor(QTextCursor::Start);

    FStartButton = new QPushButton(QStringLiteral("Start"), this);
    FStartButton->setObjectName(QStringLiteral("StartButton"));
    FStartButton->setGeometry(StartButtonBounds);
    FStartButton->setDefault(true);
    FStartButton->setAutoDefault(true);
    connect(FStartButton, &QPushButton::clicked, this, &THelpForm::StartButtonClick);
    // The button comes first in the tab order and has the focus when the window opens.
    setTabOrder(FStartButton, FHelpRich);
    FStartButton->setFocus();
}

void THelpForm::ArrangeControls() {
    SetClientSize(QSize(FHelpRich->width(), height()));
    const QSize beforeFit = size();
    FitClientToChildren(this);
    DeliverResize(beforeFit);
    SetClientSize(QSize(width(), height() + BottomMargin));
    SetAnchors(FHelpRich, akLeft | akTop | akRight | akBottom);
    FStartButton->move((width() - FStartButton->width()) / 2, FStartButton->y());
    SetAnchors(FStartButton, akBottom);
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
    if (!FPlaced && !event->spontaneous()) {
        FPlaced = true;
        FFollowMainForm = true;
        if (QWidget* mainForm = MainForm())
            mainForm->installEventFilter(this);
        CenterOnMainForm();
    }
    QWidget::showEvent(event);
}

void THelpForm::hideEvent(QHideEvent* event) {
    // Shown again, the window goes where it was left, wherever the main window is by then.
    FFollowMainForm = false;
    QWidget::hideEvent(event);
}

QWidget* THelpForm::MainForm() {
    const TApplication* application = TApplication::Instance();
    return application ? application->MainForm() : nullptr;
}

QMargins THelpForm::FrameMargins() const {
    return FFrameWatch->MarginsOr(MainForm());
}

void THelpForm::CenterOnMainForm() {
    const QWidget* mainForm = MainForm();
    if (!mainForm)
        return;
    FCentredAt = CentredCorner(size().grownBy(FrameMargins()), mainForm->frameGeometry().size(),
                               TMainPlace::Of(mainForm));
    PlaceOuterCorner(this, FCentredAt, FrameMargins());
    FCentredClient = geometry().topLeft();
}

// The centring works on outer sizes, which are only known once the window manager has framed
// both windows, and on the main window's final place: until the user moves the window or hides
// it, it follows both.
void THelpForm::FollowMainForm() {
    if (FFollowMainForm && isVisible() && geometry().topLeft() == FCentredClient)
        CenterOnMainForm();
}

void THelpForm::FrameChanged() {
    // The first report comes as the window is mapped, before the user can have moved it.
    if (FFrameReported)
        return;
    FFrameReported = true;
    if (FFollowMainForm && isVisible())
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
        FStartButton->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The rich text keeps Enter for itself, as an editor would.
        if (QWidget* focus = focusWidget(); focus == FHelpRich || FHelpRich->isAncestorOf(focus))
            break;
        FStartButton->click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

QWidget* THelpForm::MainClientArea() {
    const TApplication* application = TApplication::Instance();
    QWidget* mainForm = application ? application->MainForm() : nullptr;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(mainForm))
        return mainWindow->centralWidget();
    return mainForm;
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
