#include "BoardFixture.h"
#include "TMainPlace.h"
#include "TestMain.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include <memory>

using namespace SetupEnums;

namespace {

QMargins MarginsOf(QWidget* window) {
    return window->windowHandle()->frameMargins();
}

QRect ChildRect(QWidget* popup, const char* name) {
    auto* child = popup->findChild<QWidget*>(QString::fromLatin1(name));
    return child ? child->geometry() : QRect();
}

QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

QIcon IconOfSides(const QList<int>& sides) {
    QIcon icon;
    for (int side : sides) {
        QPixmap pixmap(side, side);
        pixmap.fill(QColor(side % 256, 0, 0));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QList<QSize> SquaresOf(const QList<int>& sides) {
    QList<QSize> sizes;
    for (int side : sides)
        sizes.append(QSize(side, side));
    return sizes;
}

} // namespace

class TestPopupForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void FilterPanelLayoutAndPlace();
    void NarrowShortPanelIsWidenedAndLaidOutForTheWiderArea_data();
    void NarrowShortPanelIsWidenedAndLaidOutForTheWiderArea();
    void PanelAnchoredRightAndBottomGrowsWithTheWidening();
    void PopupWithoutPanel();
    void CaptionAndTagComeFromTitleAndType();
    void KeptOnScreen_data();
    void KeptOnScreen();
    void ShowingAgainKeepsPlaceAndSizeAndComesBackUnpinned();
    void ClosedPopupKeepsItsWindow_data();
    void ClosedPopupKeepsItsWindow();
    void PopupIconHasOnlyTheSmallSizes_data();
    void PopupIconHasOnlyTheSmallSizes();
    void ArrangedOnTheRealFrame_data();
    void ArrangedOnTheRealFrame();
    void ArrangedAgainWhenTheFrameIsTold();
    void HeldPopupLeftAcrossItsFrameCloses();
    void PopupHeldFromItsFrameClosesOnceThePointerIsOffIt();
    void ActivationDrivesTheGroupsLook();
    void PanelActivationHandlersBecomeThePopups();
    void LinesReplacedAfterTheBuildLeaveTheMemo();
    void ShortPanelOnAFrameOfUnequalSides();

private:
    std::unique_ptr<TBoardFixture> F;
    TBoardFixture& Fixture() {
        F = std::make_unique<TBoardFixture>(TBoardFixture::AsDesigned);
        return *F;
    }
    TBoardHighlight* OpenFilterPopup(TBoardFixture& f);
};

void TestPopupForm::init() {
    QCursor::setPos(1, 1);
}

void TestPopupForm::cleanup() {
    F.reset();
}

TBoardHighlight* TestPopupForm::OpenFilterPopup(TBoardFixture& f) {
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    panel->setMemoHeight(58);
    panel->setLines({QStringLiteral("Choose the input filters."), QStringLiteral("Second line")});
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(20, 20, 40, 40),
                                      QStringLiteral("Manual &Filter Selection"));
    spot->setRadioPanel(panel);
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    return spot;
}

void TestPopupForm::FilterPanelLayoutAndPlace() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(f.Board->DesignLeft(), 134);
    QCOMPARE(f.Board->DesignTop(), 34);

    QCOMPARE(popup->size(), QSize(329, 272));
    QCOMPARE(ChildRect(popup, "StatusMemo"), QRect(6, 164, 317, 58));
    QCOMPARE(ChildRect(popup, "PreviousButton"), QRect(6, 228, 58, 25));
    QCOMPARE(ChildRect(popup, "NextButton"), QRect(135, 228, 58, 25));
    QCOMPARE(ChildRect(popup, "DoneButton"), QRect(265, 228, 58, 25));
    QCOMPARE(ChildRect(popup, "PopupStatus"), QRect(0, 253, 329, 19));
    QCOMPARE(popup->PopupStatus(), popup->findChild<QStatusBar*>(QStringLiteral("PopupStatus")));
    QCOMPARE(popup->property("PopupStatus").value<QStatusBar*>(), popup->PopupStatus());
    QCOMPARE(popup->PreviousButton(),
             popup->findChild<QPushButton*>(QStringLiteral("PreviousButton")));
    QCOMPARE(popup->NextButton(), popup->findChild<QPushButton*>(QStringLiteral("NextButton")));
    QCOMPARE(popup->DoneButton(), popup->findChild<QPushButton*>(QStringLiteral("DoneButton")));
    QCOMPARE(spot->RadioPanel()->parentWidget(), popup);
    QCOMPARE(spot->RadioPanel()->geometry(), QRect(0, 0, 329, 163));
    QVERIFY(spot->RadioPanel()->InPopup());
    auto* memo = popup->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"));
    QCOMPARE(popup->Memo(), memo);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->toPlainText(), QStringLiteral("Choose the input filters.\nSecond line"));

    // The panel's designed offset from the board, taken as a screen position.
    QCOMPARE(popup->frameGeometry().topLeft(), QPoint(f.Board->x() + 314, f.Board->y() + 4));
    QCOMPARE(popup->frameGeometry().size(), QSize(329, 272).grownBy(MarginsOf(popup)));
    // It can grow but not shrink below its first size.
    QCOMPARE(popup->minimumSize(), popup->size());
}

void TestPopupForm::NarrowShortPanelIsWidenedAndLaidOutForTheWiderArea_data() {
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("194 x 9") << 194;
    QTest::newRow("150 x 9") << 150;
}

void TestPopupForm::NarrowShortPanelIsWidenedAndLaidOutForTheWiderArea() {
    QFETCH(int, panelWidth);
    TBoardFixture& f = Fixture();
    TRadioPanel* panel = f.AddPanel(QStringLiteral("SmallPanel"), QRect(448, 38, panelWidth, 9));
    panel->setMemoHeight(58);
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Small"));
    spot->setRadioPanel(panel);
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    const QMargins m = MarginsOf(popup);
    const int frameWidth = m.left() + m.right();
    const int frameHeight = m.top() + m.bottom();
    // Without a frame the minimums below would not be reached the way the window system does.
    QVERIFY(frameWidth > 0 && frameHeight > 0);
    // Both minimums of the outer size apply: width 194 and height 122.
    const int cw = std::max(194, panelWidth + frameWidth) - frameWidth;
    const int ch = std::max(122, 9 + 58 + 51 + frameHeight) - frameHeight;
    QCOMPARE(popup->frameGeometry().size(), QSize(cw + frameWidth, ch + frameHeight));
    QCOMPARE(popup->size(), QSize(cw, ch));
    QCOMPARE(ChildRect(popup, "PopupStatus"), QRect(0, ch - 19, cw, 19));
    QCOMPARE(ChildRect(popup, "DoneButton"), QRect(cw - 64, ch - 44, 58, 25));
    QCOMPARE(ChildRect(popup, "NextButton"), QRect((cw - 58) / 2, ch - 44, 58, 25));
    QCOMPARE(ChildRect(popup, "StatusMemo"), QRect(6, ch - 50 - 58, cw - 12, 58));
}

// The panel takes its final anchors on the client area it was sized for, before the popup is
// widened to its smallest outer size: anchored on all sides, it fills the widened area.
void TestPopupForm::PanelAnchoredRightAndBottomGrowsWithTheWidening() {
    TBoardFixture& f = Fixture();
    TRadioPanel* panel = f.AddPanel(QStringLiteral("SmallPanel"), QRect(448, 38, 150, 9));
    panel->setMemoHeight(58);
    panel->setFinalAnchors(akLeft | akTop | akRight | akBottom);
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Small"));
    spot->setRadioPanel(panel);
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    const QSize client = popup->size();
    // Widened beyond the 150 x 118 it was sized for.
    QVERIFY(client.width() > 150);
    QCOMPARE(panel->geometry(), QRect(0, 0, client.width(), 9 + client.height() - (9 + 58 + 51)));
}

void TestPopupForm::PopupWithoutPanel() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Plain"));
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->frameGeometry(),
             QRect(f.Board->x(), f.Board->y() + f.Board->height() + 38, 194, 141));
    const QSize client = popup->size();
    QCOMPARE(ChildRect(popup, "StatusMemo"),
             QRect(6, client.height() - 50 - 58, client.width() - 12, 58));
    QVERIFY(
        popup->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"))->toPlainText().isEmpty());
    for (const char* name : {"PreviousButton", "NextButton", "DoneButton"})
        QVERIFY2(popup->findChild<QPushButton*>(QString::fromLatin1(name)), name);
}

void TestPopupForm::CaptionAndTagComeFromTitleAndType() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    QCOMPARE(spot->Popup()->windowTitle(), QStringLiteral("Manual Filter Selection"));
    QCOMPARE(spot->Popup()->Tag(), 1);
    QCOMPARE(spot->Popup()->property("Tag").toInt(), 1);

    // A titled form with the same caption and Tag counts as the group's popup: nothing is built.
    QWidget other;
    other.setWindowTitle(QStringLiteral("Tagged"));
    other.setProperty("Tag", 2);
    TBoardHighlight* blocked = f.AddSpot(QStringLiteral("Blocked"), QRect(100, 100, 40, 40),
                                         QStringLiteral("Tag&ged"), htCalibration);
    blocked->CMMouseEnter(WParamFromPlatform);
    QVERIFY(!blocked->Popup());
}

void TestPopupForm::KeptOnScreen_data() {
    QTest::addColumn<QPoint>("boardPlace");
    QTest::addColumn<QString>("edge");
    const QSize screen = ScreenSize();
    QTest::newRow("left") << QPoint(-300, 34) << QStringLiteral("left");
    QTest::newRow("right") << QPoint(screen.width() - 100, 34) << QStringLiteral("right");
    QTest::newRow("top") << QPoint(134, -700) << QStringLiteral("top");
    QTest::newRow("bottom") << QPoint(134, screen.height() - 553 - 60) << QStringLiteral("bottom");
}

void TestPopupForm::KeptOnScreen() {
    QFETCH(QPoint, boardPlace);
    QFETCH(QString, edge);
    TBoardFixture& f = Fixture();
    f.Board->move(boardPlace);
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(400, 400, 40, 40), QStringLiteral("Edge"));
    f.Show();
    QCOMPARE(f.Board->pos(), boardPlace);
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    const QRect frame = popup->frameGeometry();
    const QSize screen = ScreenSize();
    QCOMPARE(frame.size(), QSize(194, 141));
    QPoint expected(boardPlace.x(), boardPlace.y() + 553 + 38);
    if (edge == QLatin1String("left"))
        expected.setX(0);
    else if (edge == QLatin1String("right"))
        expected.setX(screen.width() - 194);
    else if (edge == QLatin1String("top"))
        expected.setY(0);
    else
        expected.setY(screen.height() - 141);
    QCOMPARE(frame.topLeft(), expected);
}

void TestPopupForm::ShowingAgainKeepsPlaceAndSizeAndComesBackUnpinned() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    spot->Click();
    QVERIFY(spot->Pinned());
    popup->move(50, 60);
    popup->resize(popup->width() + 30, popup->height() + 20);
    const QRect placed = popup->frameGeometry();
    const QSize client = popup->size();
    // The controls follow the larger window.
    QCOMPARE(ChildRect(popup, "PopupStatus"), QRect(0, client.height() - 19, client.width(), 19));
    popup->close();
    QVERIFY(popup->isHidden());
    QVERIFY(!spot->Hovered());

    spot->CMMouseEnter(WParamFromPlatform);
    QCOMPARE(spot->Popup(), popup);
    QVERIFY(popup->isVisible());
    QVERIFY(!spot->Pinned());
    QCOMPARE(popup->frameGeometry(), placed);
    QCOMPARE(popup->size(), client);
}

enum class TCloseWay { Program, Frame, DoneButton, MouseLeaving };
Q_DECLARE_METATYPE(TCloseWay)
Q_DECLARE_METATYPE(TMainPlace)

void TestPopupForm::ClosedPopupKeepsItsWindow_data() {
    QTest::addColumn<TCloseWay>("way");
    QTest::newRow("closed by the program") << TCloseWay::Program;
    QTest::newRow("closed by its frame") << TCloseWay::Frame;
    QTest::newRow("Done") << TCloseWay::DoneButton;
    QTest::newRow("mouse leaving the spot") << TCloseWay::MouseLeaving;
}

void TestPopupForm::ClosedPopupKeepsItsWindow() {
    // Shown again, the popup must not wait for a new native window to be built and taken in by
    // the window manager: a close only hides it.
    QFETCH(TCloseWay, way);
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const WId native = popup->internalWinId();
    QVERIFY(native != 0);

    switch (way) {
    case TCloseWay::Program:
        QVERIFY(popup->close());
        break;
    case TCloseWay::Frame:
        QVERIFY(popup->windowHandle()->close());
        break;
    case TCloseWay::DoneButton:
        popup->findChild<QPushButton*>(QStringLiteral("DoneButton"))->click();
        break;
    case TCloseWay::MouseLeaving:
        QCursor::setPos(1, 1);
        spot->CMMouseLeave(WParamFromPlatform);
        break;
    }
    QVERIFY(popup->isHidden());
    // The close handling ran: the group is no longer hovered.
    QVERIFY(!spot->Hovered());
    QCOMPARE(popup->internalWinId(), native);

    spot->CMMouseEnter(WParamFromPlatform);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->internalWinId(), native);
}

// A popup carries the small sizes of the icon its spot's window shows (the main window's own, or
// else the application's), and so does its native window; the full icon stays on the main window.
void TestPopupForm::PopupIconHasOnlyTheSmallSizes_data() {
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("setAfterBuild");
    QTest::addColumn<QList<int>>("sides");
    QTest::addColumn<QList<int>>("popupSides");
    const QList<int> all{16, 22, 24, 32, 48, 64, 128, 256};
    const QList<int> small{16, 22, 24, 32};
    QTest::newRow("the main window's") << "main" << false << all << small;
    QTest::newRow("the application's") << "application" << false << all << small;
    QTest::newRow("the main window's, given after the build") << "main" << true << all << small;
    QTest::newRow("drawn only large") << "main" << false << QList<int>{128, 256} << QList<int>{32};
}

void TestPopupForm::PopupIconHasOnlyTheSmallSizes() {
    QFETCH(QString, holder);
    QFETCH(bool, setAfterBuild);
    QFETCH(QList<int>, sides);
    QFETCH(QList<int>, popupSides);
    TBoardFixture& f = Fixture();
    const QIcon icon = IconOfSides(sides);
    auto give = [&] {
        if (holder == QLatin1String("main"))
            f.Window.setWindowIcon(icon);
        else
            QApplication::setWindowIcon(icon);
    };
    if (!setAfterBuild)
        give();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    if (setAfterBuild) {
        give();
        // The next showing takes it.
        spot->CMMouseLeave(WParamFromPlatform);
        QVERIFY(popup->isHidden());
        spot->CMMouseEnter(WParamFromPlatform);
        QVERIFY(popup->isVisible());
    }
    QApplication::setWindowIcon(QIcon());

    QCOMPARE(popup->windowIcon().availableSizes(), SquaresOf(popupSides));
    QVERIFY(popup->windowHandle());
    QCOMPARE(popup->windowHandle()->icon().availableSizes(), SquaresOf(popupSides));
    // The same pictures, not scaled ones, where the icon has the size.
    if (sides.contains(32)) {
        QCOMPARE(popup->windowIcon().pixmap(QSize(32, 32)).toImage().pixelColor(5, 5),
                 QColor(32, 0, 0));
    }
    if (holder == QLatin1String("main"))
        QCOMPARE(f.Window.windowIcon().availableSizes(), SquaresOf(sides));
}

// The main window maximised on one monitor at the origin: its corner is the screen's.
static TMainPlace OnScreenAtOrigin(const QSize& screen) {
    return TMainPlace{QPoint(0, 0), {QRect(QPoint(0, 0), screen), QRect(QPoint(0, 0), screen)}};
}

void TestPopupForm::ArrangedOnTheRealFrame_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<TMainPlace>("main");
    QTest::addColumn<QRect>("outer");
    // Frames with unequal sides, as window managers draw them: a title bar on top, a thicker
    // bottom edge. QMargins take left, top, right, bottom.
    const QMargins titled(1, 20, 1, 5);
    const TMainPlace large = OnScreenAtOrigin(QSize(1280, 1024));
    const TMainPlace small = OnScreenAtOrigin(QSize(800, 600));
    QTest::newRow("filter panel") << QSize(329, 272) << QPoint(448, 38) << titled << large
                                  << QRect(448, 38, 331, 297);
    QTest::newRow("no panel: the default outer size")
        << QSize() << QPoint(134, 625) << titled << large << QRect(134, 625, 194, 141);
    QTest::newRow("narrow panel widened to 194")
        << QSize(150, 118) << QPoint(10, 10) << titled << large << QRect(10, 10, 194, 143);
    QTest::newRow("small panel raised to 122 high")
        << QSize(220, 60) << QPoint(10, 10) << QMargins(1, 1, 1, 1) << large
        << QRect(10, 10, 222, 122);
    QTest::newRow("D-sub panel at 800 x 600, kept on the screen")
        << QSize(194, 118) << QPoint(-26, 461) << titled << small << QRect(0, 457, 196, 143);
    QTest::newRow("beyond the right edge")
        << QSize(329, 272) << QPoint(700, 38) << titled << small << QRect(469, 38, 331, 297);
    QTest::newRow("wider than the screen: the right edge wins")
        << QSize(900, 100) << QPoint(10, 10) << titled << small << QRect(-102, 10, 902, 125);

    // The main window elsewhere: the place is taken from its outer corner, and the popup is kept
    // on the work area of its monitor, whatever lies beyond it.
    const TMainPlace right{QPoint(1920, 0),
                           {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};
    QTest::newRow("maximised on a monitor to the right")
        << QSize(329, 272) << QPoint(654, 239) << titled << right << QRect(2574, 239, 331, 297);
    QTest::newRow("D-sub popup kept on the right monitor, not the left one")
        << QSize(194, 118) << QPoint(-26, 461) << titled << right << QRect(1920, 461, 196, 143);
    QTest::newRow("beyond the right monitor's right edge")
        << QSize(329, 272) << QPoint(1200, 38) << titled << right << QRect(2869, 38, 331, 297);
    const TMainPlace left{QPoint(-1280, 0),
                          {QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024)}};
    QTest::newRow("a monitor left of the origin: negative coordinates")
        << QSize(329, 272) << QPoint(654, 239) << titled << left << QRect(-626, 239, 331, 297);
    QTest::newRow("on a monitor left of the origin, kept off the one at the origin")
        << QSize(329, 272) << QPoint(1200, 38) << titled << left << QRect(-331, 38, 331, 297);
    const TMainPlace below{QPoint(0, 1024),
                           {QRect(0, 1024, 1280, 1024), QRect(0, 1024, 1280, 1000)}};
    QTest::newRow("a monitor below another, its work area short of a bottom panel")
        << QSize(329, 272) << QPoint(654, 900) << titled << below << QRect(654, 1727, 331, 297);
    QTest::newRow("above a monitor below another: the top edge goes to its top")
        << QSize(329, 272) << QPoint(654, -50) << titled << below << QRect(654, 1024, 331, 297);
    const TMainPlace restored{QPoint(420, 330), {QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)}};
    QTest::newRow("restored and moved: the offset from the window's corner is kept")
        << QSize(329, 272) << QPoint(134 + 314, 123 + 4) << titled << restored
        << QRect(868, 457, 331, 297);
    QTest::newRow("restored and moved: D-sub popup left of the window stays beside it")
        << QSize(194, 118) << QPoint(8, 472) << titled << restored << QRect(428, 802, 196, 143);
    const TMainPlace panelOnTop{QPoint(0, 0), {QRect(0, 0, 1280, 1024), QRect(0, 27, 1280, 997)}};
    QTest::newRow("a top panel: kept below it")
        << QSize(329, 272) << QPoint(654, 4) << titled << panelOnTop << QRect(654, 27, 331, 297);
}

void TestPopupForm::ArrangedOnTheRealFrame() {
    QFETCH(QSize, client);
    QFETCH(QPoint, place);
    QFETCH(QMargins, frame);
    QFETCH(TMainPlace, main);
    QFETCH(QRect, outer);
    QCOMPARE(TPopupForm::ArrangedFrame(client, place, frame, main), outer);
}

// Built before any frame is known, the popup is arranged on a guess; once its frame is told, the
// outer size, the minimum, the place and the controls are those of the real frame.
void TestPopupForm::ArrangedAgainWhenTheFrameIsTold() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Plain"));
    f.Show();
    // Without a main window to go by, nothing tells the frame before the popup is on screen.
    TApplication::Instance()->setMainForm(nullptr);
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QMargins frame = MarginsOf(popup);
    QVERIFY(!frame.isNull());
    const QRect expected(f.Board->x(), f.Board->y() + f.Board->height() + 38, 194, 141);
    QTRY_COMPARE(popup->frameGeometry(), expected);
    const QSize client = expected.size().shrunkBy(frame);
    QCOMPARE(popup->size(), client);
    QCOMPARE(popup->minimumSize(), client);
    QCOMPARE(ChildRect(popup, "StatusMemo"),
             QRect(6, client.height() - 50 - 58, client.width() - 12, 58));
    QCOMPARE(ChildRect(popup, "NextButton"),
             QRect((client.width() - 58) / 2, client.height() - 44, 58, 25));
    QCOMPARE(ChildRect(popup, "PopupStatus"), QRect(0, client.height() - 19, client.width(), 19));
}

// Qt tells the popup that the pointer left when it goes onto the frame, and nothing when it goes
// on from there. A held popup stays while the pointer is on its frame and closes once it is
// outside the whole window, and a pinned one stays.
void TestPopupForm::HeldPopupLeftAcrossItsFrameCloses() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QMargins frame = MarginsOf(popup);
    QVERIFY(frame.top() > 0);
    const QRect client = popup->geometry();
    QCursor::setPos(client.center());
    spot->CMMouseLeave(WParamFromPlatform);
    QVERIFY(popup->CloseOnLeave());

    const QPoint onTitleBar(client.center().x(), client.top() - frame.top() / 2 - 1);
    QCursor::setPos(onTitleBar);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(popup, &leave);
    QTest::qWait(200);
    QVERIFY(popup->isVisible());

    QCursor::setPos(onTitleBar - QPoint(0, frame.top()));
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!spot->Hovered());

    // Pinned, not held: leaving changes nothing.
    spot->CMMouseEnter(WParamFromPlatform);
    spot->Click();
    QVERIFY(popup->isVisible() && !popup->CloseOnLeave());
    QCursor::setPos(onTitleBar);
    QCoreApplication::sendEvent(popup, &leave);
    QCursor::setPos(1, 1);
    QTest::qWait(200);
    QVERIFY(popup->isVisible());
}

// Reached from its spot only as far as its frame, a held popup is told nothing by the window
// system, neither as the pointer comes nor as it goes. It stays while the pointer is on its frame
// or back on its spot, and closes once the pointer is off both.
void TestPopupForm::PopupHeldFromItsFrameClosesOnceThePointerIsOffIt() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    TPopupForm* popup = spot->Popup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QMargins frame = MarginsOf(popup);
    QVERIFY(frame.top() > 0);
    const QRect client = popup->geometry();
    const QPoint onTitleBar(client.center().x(), client.top() - frame.top() / 2 - 1);
    QCursor::setPos(onTitleBar);
    spot->CMMouseLeave(WParamFromPlatform);
    QVERIFY(popup->CloseOnLeave());
    QTest::qWait(4 * TPopupForm::CursorOnFrameInterval);
    QVERIFY(popup->isVisible());

    QCursor::setPos(spot->mapToGlobal(spot->rect().center()));
    QTest::qWait(4 * TPopupForm::CursorOnFrameInterval);
    QVERIFY(popup->isVisible());

    QCursor::setPos(onTitleBar - QPoint(0, frame.top()));
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!spot->Hovered());
}

void TestPopupForm::ActivationDrivesTheGroupsLook() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* first =
        f.AddSpot(QStringLiteral("First"), QRect(20, 20, 40, 40), QStringLiteral("Look"));
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("Second"), QRect(100, 100, 40, 40), QStringLiteral("Look"));
    f.Show();
    first->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = first->Popup();
    // Activation by the window system is not reliable offscreen; the popup's own handling of
    // the activation events is what is tested.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(popup, &activate);
    QVERIFY(first->Active());
    QVERIFY(second->Active());
    QCOMPARE(second->ShownImage(), second->BrightImage());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(popup, &deactivate);
    QVERIFY(!first->Active());
    QVERIFY(!second->Active());
    QCOMPARE(second->ShownImage(), second->HotImage());
    popup->close();
    QCOMPARE(second->ShownImage(), second->IdleImage());
}

// The option panel's activation handlers are the popup's own: the popup is their Sender.
void TestPopupForm::PanelActivationHandlersBecomeThePopups() {
    TBoardFixture& f = Fixture();
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    QStringList told;
    QObject::connect(panel, &TRadioPanel::activated,
                     [&told](QWidget* sender) { told << "activate " + sender->objectName(); });
    QObject::connect(panel, &TRadioPanel::deactivated,
                     [&told](QWidget* sender) { told << "deactivate " + sender->objectName(); });
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Look"));
    spot->setRadioPanel(panel);
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup);
    popup->setObjectName(QStringLiteral("ThePopup"));
    told.clear();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(popup, &activate);
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(popup, &deactivate);
    QCOMPARE(told, (QStringList{"activate ThePopup", "deactivate ThePopup"}));
}

// The memo got a copy of the lines when the popup was built; lines written later stay in the
// panel.
void TestPopupForm::LinesReplacedAfterTheBuildLeaveTheMemo() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = OpenFilterPopup(f);
    auto* memo = spot->Popup()->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"));
    const QString built = memo->toPlainText();
    spot->RadioPanel()->setLines({QStringLiteral("Replaced")});
    QCOMPARE(memo->toPlainText(), built);
    spot->Popup()->close();
    spot->CMMouseEnter(WParamFromPlatform);
    QVERIFY(spot->Popup()->isVisible());
    QCOMPARE(memo->toPlainText(), built);
    QCOMPARE(spot->RadioPanel()->Lines(), QStringList{QStringLiteral("Replaced")});
}

// A panel 194 x 9 with a memo 58 high asks for a client area of 194 x 118; with a title bar and
// a thick bottom edge the outer size exceeds both minimums, so the client area stays as asked
// and the memo starts at top 10.
void TestPopupForm::ShortPanelOnAFrameOfUnequalSides() {
    const QMargins frame(1, 20, 1, 5);
    const TMainPlace main{QPoint(0, 0), {QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)}};
    const QRect outer = TPopupForm::ArrangedFrame(QSize(194, 118), QPoint(8, 472), frame, main);
    QCOMPARE(outer, QRect(8, 472, 196, 143));
    QCOMPARE(outer.size().shrunkBy(frame), QSize(194, 118));

    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Short"));
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup);
    popup->setMinimumSize(0, 0);
    popup->resize(outer.size().shrunkBy(frame));
    popup->LayOutChildren();
    QCOMPARE(ChildRect(popup, "StatusMemo"), QRect(6, 10, 182, 58));
    QCOMPARE(ChildRect(popup, "PreviousButton"), QRect(6, 74, 58, 25));
    QCOMPARE(ChildRect(popup, "PopupStatus"), QRect(0, 99, 194, 19));
}

SETUP_TEST_MAIN(TestPopupForm)
#include "tst_popupform.moc"
