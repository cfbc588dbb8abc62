#include "BoardFixture.h"
#include "RenderRing.h"
#include "TLeaveGrace.h"
#include "TestMain.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <memory>

using namespace SetupEnums;

// The popup states of a spot group, as seen from outside: shown, pinned, held (closes when the
// mouse leaves it) and the check mark of the group's menu item.
namespace {

QString StateOf(TBoardHighlight* owner) {
    TPopupForm* popup = owner->Popup();
    const bool shown = popup && popup->isVisible();
    const bool held = popup && popup->CloseOnLeave();
    const bool checked = owner->MenuItem() && owner->MenuItem()->isChecked();
    if (!shown)
        return held || checked ? QStringLiteral("Closed(inconsistent)") : QStringLiteral("Closed");
    if (!owner->Pinned())
        return held || checked ? QStringLiteral("Open(inconsistent)") : QStringLiteral("Open");
    if (!checked)
        return QStringLiteral("Pinned(unchecked)");
    return held ? QStringLiteral("Held") : QStringLiteral("Pinned");
}

QPoint InsidePopup(TBoardHighlight* spot) {
    return spot->Popup()->frameGeometry().center();
}

// A place on the screen outside every popup and spot.
QPoint Elsewhere() {
    return QPoint(1, 1);
}

QImage ExpectedRing(const QRect& area, float level, TColor color, bool bright) {
    QImage image = TBoardFixture::Photograph().copy(area);
    RenderRing(image, area.width() - 1, area.height() - 1, level, color, bright);
    return image;
}

QImage Painted(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count() const { return FCount; }
    void Reset() { FCount = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++FCount;
        return QObject::eventFilter(watched, event);
    }

private:
    int FCount = 0;
};

} // namespace

class TestBoardHighlight : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void Defaults();
    void StateTable_data();
    void StateTable();
    void HeldPopupSurvivesLeavingItsOwnControls();
    void GroupLightsTogetherAndSharesOnePopup_data();
    void GroupLightsTogetherAndSharesOnePopup();
    void ClickOnAnyMemberPinsTheOnePopup();
    void ForwardedNotificationsAreNotForwardedAgain();
    void HoveredSpotIgnoresFurtherEntry();
    void SpotWithoutPopupStaysHot();
    void RingImagesAreRenderedFromThePhotograph();
    void LargePictureChangesNothingAtOneDevicePixelPerPixel();
    void ShownImageFollowsHoverAndActivation();
    void ChangingTypeAfterFirstPaintKeepsImages();
    void LooksMadeLateAreThoseOfTheFirstPaint_data();
    void LooksMadeLateAreThoseOfTheFirstPaint();
    void ActivationOfTheWindowRepaintsNoSpot();
    void SetActiveStatePropagatesOnceToEachMember();
    void TinySpotShowsPhotographAndStillWorks_data();
    void TinySpotShowsPhotographAndStillWorks();
    void SpotOutsideBoardActsAlone();
    void OverlappingSpotBlendsOverTheLowerRing();
    void MouseEventsReachTheTemplate();
    void HeadingTowardThePopup_data();
    void HeadingTowardThePopup();
    void GraceSteps_data();
    void GraceSteps();
    void LeavingTowardTheOpenPopup_data();
    void LeavingTowardTheOpenPopup();
    void TabFollowsReadingOrder_data();
    void TabFollowsReadingOrder();

private:
    std::unique_ptr<TBoardFixture> F;
    TBoardFixture& Fixture() {
        F = std::make_unique<TBoardFixture>(TBoardFixture::AsDesigned);
        return *F;
    }
};

void TestBoardHighlight::init() {
    // A cursor left over a spot by the previous test would enter the new spot there on show.
    QCursor::setPos(Elsewhere());
}

void TestBoardHighlight::cleanup() {
    F.reset();
}

void TestBoardHighlight::Defaults() {
    TBoardHighlight spot;
    QCOMPARE(spot.size(), QSize(65, 65));
    QCOMPARE(spot.HighlightType(), htSettings);
    QVERIFY(spot.CreatePopup());
    QVERIFY(!spot.Hovered());
    QVERIFY(!spot.Popup());
    // The constructor's type write is not skipped: the settings colour and levels are in place.
    QCOMPARE(spot.Color(), TColor(0x0000FFFF));
    QCOMPARE(spot.IdleLevel(), 0.5f);
    QCOMPARE(spot.BrightLevel(), 1.0f);
    QCOMPARE(spot.HotLevel(), 0.75f);
}

// Each row is a sequence of user actions and the state the group's popup must end in.
//   enter       the mouse enters the spot
//   leaveOut    the mouse leaves the spot for a place outside the popup
//   leaveIn     the mouse leaves the spot into the popup
//   click       a left click on the spot
//   popupOut    the mouse leaves the popup for a place outside it
//   closeBox    the popup's close box
//   done        the "Done" button
//   menu        the group's menu item is chosen
void TestBoardHighlight::StateTable_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("state");
    const auto row = [](const char* name, const char* actions, const char* state) {
        QTest::newRow(name) << QString::fromLatin1(actions).split(QLatin1Char(','),
                                                                  Qt::SkipEmptyParts)
                            << QString::fromLatin1(state);
    };
    row("closed at start", "", "Closed");
    row("closed, enter -> open", "enter", "Open");
    row("open, leave into popup -> held", "enter,leaveIn", "Held");
    row("open, leave elsewhere -> closed", "enter,leaveOut", "Closed");
    row("open, click -> pinned", "enter,click", "Pinned");
    row("held, click -> held", "enter,leaveIn,click", "Held");
    row("held, leave popup -> closed", "enter,leaveIn,popupOut", "Closed");
    row("pinned, leave popup -> pinned", "enter,click,popupOut", "Pinned");
    row("pinned, enter and leave -> pinned", "enter,click,leaveOut,enter,leaveOut", "Pinned");
    row("held, enter and leave -> held", "enter,leaveIn,leaveOut,enter,leaveIn", "Held");
    row("open, close box -> closed", "enter,closeBox", "Closed");
    row("pinned, done -> closed", "enter,click,done", "Closed");
    row("held, close box -> closed", "enter,leaveIn,closeBox", "Closed");
    row("pinned, checked menu item -> closed", "enter,click,menu", "Closed");
    row("closed, menu item -> pinned", "menu", "Pinned");
    row("open, menu item -> pinned", "enter,menu", "Pinned");
    row("closed again, enter -> open unpinned", "enter,click,done,enter", "Open");
    row("closed by leaving, enter -> open", "enter,leaveOut,enter", "Open");
}

void TestBoardHighlight::StateTable() {
    QFETCH(QStringList, actions);
    QFETCH(QString, state);
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(40, 40, 60, 50), QStringLiteral("Base &Address"));
    f.Show();
    QVERIFY(spot->SetUpDone());
    QVERIFY(spot->MenuItem());
    for (const QString& action : actions) {
        if (action == QLatin1String("enter")) {
            QCursor::setPos(spot->mapToGlobal(spot->rect().center()));
            spot->CMMouseEnter(WParamFromPlatform);
        } else if (action == QLatin1String("leaveOut")) {
            QCursor::setPos(Elsewhere());
            spot->CMMouseLeave(WParamFromPlatform);
        } else if (action == QLatin1String("leaveIn")) {
            QVERIFY(spot->Popup());
            QCursor::setPos(InsidePopup(spot));
            spot->CMMouseLeave(WParamFromPlatform);
        } else if (action == QLatin1String("click")) {
            QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (action == QLatin1String("popupOut")) {
            QCursor::setPos(Elsewhere());
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(spot->Popup(), &leave);
        } else if (action == QLatin1String("closeBox")) {
            spot->Popup()->close();
        } else if (action == QLatin1String("done")) {
            auto* done = spot->Popup()->findChild<QPushButton*>(QStringLiteral("DoneButton"));
            QVERIFY(done);
            done->click();
        } else if (action == QLatin1String("menu")) {
            spot->MenuItem()->trigger();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
        }
    }
    QCOMPARE(StateOf(spot), state);
    // Only the popup's closing clears the hover; any shown state keeps the spot lit.
    const bool shown = spot->Popup() && spot->Popup()->isVisible();
    QCOMPARE(spot->Hovered(), shown);
}

void TestBoardHighlight::HeldPopupSurvivesLeavingItsOwnControls() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(40, 40, 60, 50), QStringLiteral("Held"));
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    QCursor::setPos(InsidePopup(spot));
    spot->CMMouseLeave(WParamFromPlatform);
    QCOMPARE(StateOf(spot), QStringLiteral("Held"));

    // From a button to the popup's own surface: the cursor is still inside.
    auto* done = spot->Popup()->findChild<QPushButton*>(QStringLiteral("DoneButton"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(done, &leave);
    QCOMPARE(StateOf(spot), QStringLiteral("Held"));

    // Out of the popup from one of its controls.
    QCursor::setPos(Elsewhere());
    QCoreApplication::sendEvent(done, &leave);
    QCOMPARE(StateOf(spot), QStringLiteral("Closed"));
    QVERIFY(!spot->Hovered());
}

void TestBoardHighlight::GroupLightsTogetherAndSharesOnePopup_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<THighlightType>("type");
    QTest::newRow("titled settings") << QStringLiteral("Base &Address") << htSettings;
    QTest::newRow("empty titles, settings") << QString() << htSettings;
    QTest::newRow("empty titles, options") << QString() << htOptions;
    QTest::newRow("empty titles, calibration") << QString() << htCalibration;
}

void TestBoardHighlight::GroupLightsTogetherAndSharesOnePopup() {
    QFETCH(QString, title);
    QFETCH(THighlightType, type);
    TBoardFixture& f = Fixture();
    // A main window has a caption; only a form whose caption and Tag both match blocks a popup.
    f.Window.setWindowTitle(QStringLiteral("Card settings"));
    TBoardHighlight* first = f.AddSpot(QStringLiteral("First"), QRect(20, 20, 40, 40), title, type);
    TBoardHighlight* other = f.AddSpot(QStringLiteral("Other"), QRect(200, 20, 40, 40),
                                       title + QStringLiteral("x"), type);
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("Second"), QRect(100, 100, 40, 40), title, type);
    const THighlightType otherType = type == htOptions ? htSettings : htOptions;
    TBoardHighlight* otherKind =
        f.AddSpot(QStringLiteral("OtherKind"), QRect(300, 100, 40, 40), title, otherType);
    f.Show();

    QCOMPARE(first->Group(), (QList<TBoardHighlight*>{first, second}));
    QCursor::setPos(second->mapToGlobal(QPoint(5, 5)));
    second->CMMouseEnter(WParamFromPlatform);
    QVERIFY(first->Hovered());
    QVERIFY(second->Hovered());
    QVERIFY(!other->Hovered());
    QVERIFY(!otherKind->Hovered());
    // The member entered first builds the one popup; the other finds it and builds none.
    QVERIFY(second->Popup());
    QVERIFY(second->Popup()->isVisible());
    QVERIFY(!first->Popup());
    QCOMPARE(f.Window.findChildren<TPopupForm*>().size(), 1);

    // Closing the group's popup clears both members.
    second->Popup()->close();
    QVERIFY(!first->Hovered());
    QVERIFY(!second->Hovered());

    // Entering the other member later opens the existing popup again, through the owner.
    first->CMMouseEnter(WParamFromPlatform);
    QVERIFY(second->Popup()->isVisible());
    QVERIFY(!first->Popup());
    QVERIFY(first->Hovered());
}

void TestBoardHighlight::ClickOnAnyMemberPinsTheOnePopup() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* first =
        f.AddSpot(QStringLiteral("First"), QRect(20, 20, 40, 40), QStringLiteral("&Interrupt"));
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("Second"), QRect(100, 100, 40, 40), QStringLiteral("&Interrupt"));
    f.Show();
    // One menu item serves the group.
    QMenu* settings = nullptr;
    for (QAction* action : f.Menu->actions())
        if (action->text() == QLatin1String("&Settings"))
            settings = action->menu();
    QVERIFY(settings);
    QCOMPARE(settings->actions().size(), 1);

    first->CMMouseEnter(WParamFromPlatform);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(first->Pinned());
    QVERIFY(settings->actions().first()->isChecked());
    QCOMPARE(StateOf(first), QStringLiteral("Pinned"));

    // Leaving the member that does not own the popup leaves the pin alone.
    QCursor::setPos(Elsewhere());
    second->CMMouseLeave(WParamFromPlatform);
    QCOMPARE(StateOf(first), QStringLiteral("Pinned"));

    first->Popup()->close();
    QVERIFY(!settings->actions().first()->isChecked());
}

void TestBoardHighlight::ForwardedNotificationsAreNotForwardedAgain() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* first =
        f.AddSpot(QStringLiteral("First"), QRect(20, 20, 40, 40), QStringLiteral("Range"));
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("Second"), QRect(100, 100, 40, 40), QStringLiteral("Range"));
    f.Show();
    first->CMMouseEnter(WParamForwarded);
    QVERIFY(first->Hovered());
    QVERIFY(first->Popup() && first->Popup()->isVisible());
    QVERIFY(!second->Hovered());

    // Open the group properly, then a forwarded leaving reaches only its receiver: the member
    // without a popup decides nothing and passes nothing on.
    first->Popup()->close();
    first->CMMouseEnter(WParamFromPlatform);
    QVERIFY(second->Hovered());
    QCursor::setPos(Elsewhere());
    second->CMMouseLeave(WParamForwarded);
    QVERIFY(first->Popup()->isVisible());
    QVERIFY(second->Hovered());
    // Unforwarded, the same leaving reaches the owner, which closes the popup.
    second->CMMouseLeave(WParamFromPlatform);
    QVERIFY(!first->Popup()->isVisible());
    QVERIFY(!second->Hovered());
}

void TestBoardHighlight::HoveredSpotIgnoresFurtherEntry() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Once"));
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    TPopupForm* popup = spot->Popup();
    popup->hide(); // hidden without a close: a second entry must not show it again
    spot->CMMouseEnter(WParamFromPlatform);
    QVERIFY(popup->isHidden());
    QCOMPARE(spot->Popup(), popup);
}

void TestBoardHighlight::SpotWithoutPopupStaysHot() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("Quiet"));
    spot->setCreatePopup(false);
    int clicks = 0;
    QObject::connect(spot, &TBoardHighlight::clicked, [&clicks] { ++clicks; });
    f.Show();
    spot->CMMouseEnter(WParamFromPlatform);
    QVERIFY(!spot->Popup());
    QVERIFY(spot->Hovered());
    QCursor::setPos(Elsewhere());
    spot->CMMouseLeave(WParamFromPlatform);
    QVERIFY(spot->Hovered());
    QCOMPARE(spot->ShownImage(), spot->HotImage());
    QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks, 1);
    QVERIFY(!spot->Pinned());
}

void TestBoardHighlight::RingImagesAreRenderedFromThePhotograph() {
    TBoardFixture& f = Fixture();
    const QRect area(37, 51, 64, 41);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), area, QString(), htOptions);
    f.Show();
    // The photograph fills the board one to one, so what lies under the spot is known.
    QCOMPARE(f.Board->DrawRect(), f.Board->rect());
    QCOMPARE(spot->IdleImage().size(), area.size());
    QCOMPARE(spot->IdleImage(), ExpectedRing(area, 0.25f, 0x00FF0000, false));
    QCOMPARE(spot->BrightImage(), ExpectedRing(area, 1.0f, 0x00FF0000, true));
    QCOMPARE(spot->HotImage(), ExpectedRing(area, 0.5f, 0x00FF0000, false));
    QVERIFY(spot->IdleImage() != TBoardFixture::Photograph().copy(area));
    QCOMPARE(Painted(spot), spot->IdleImage());
}

void TestBoardHighlight::LargePictureChangesNothingAtOneDevicePixelPerPixel() {
    TBoardFixture& f = Fixture();
    f.AddLargePicture();
    const QRect area(37, 51, 64, 41);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), area, QString(), htOptions);
    f.Show();
    QCOMPARE(f.Board->devicePixelRatioF(), 1.0);
    QCOMPARE(f.Board->size(), QSize(600, 553));
    QCOMPARE(spot->IdleImage(), ExpectedRing(area, 0.25f, 0x00FF0000, false));
    QCOMPARE(spot->BrightImage(), ExpectedRing(area, 1.0f, 0x00FF0000, true));
    QCOMPARE(spot->HotImage(), ExpectedRing(area, 0.5f, 0x00FF0000, false));
    spot->hide();
    QCOMPARE(Painted(f.Board), TBoardFixture::Photograph());
}

void TestBoardHighlight::ShownImageFollowsHoverAndActivation() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), QRect(30, 30, 50, 50));
    spot->setCreatePopup(false); // keeps window activation out of the way
    f.Show();
    QVERIFY(spot->IdleImage() != spot->HotImage());
    QVERIFY(spot->HotImage() != spot->BrightImage());

    QCOMPARE(Painted(spot), spot->IdleImage());
    spot->SetActiveState(true, false);
    QCOMPARE(Painted(spot), spot->HotImage());
    spot->CMMouseEnter(WParamFromPlatform);
    QCOMPARE(Painted(spot), spot->BrightImage());
    spot->SetActiveState(false, false);
    QCOMPARE(Painted(spot), spot->HotImage());
    spot->ClearHovered();
    QCOMPARE(Painted(spot), spot->IdleImage());
}

void TestBoardHighlight::ChangingTypeAfterFirstPaintKeepsImages() {
    TBoardFixture& f = Fixture();
    const QRect area(30, 30, 50, 40);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), area);
    f.Show();
    const QImage idle = spot->IdleImage();
    const QImage hot = spot->HotImage();
    const QImage bright = spot->BrightImage();
    QCOMPARE(idle, ExpectedRing(area, 0.5f, 0x0000FFFF, false));

    spot->setHighlightType(htOptions);
    QCOMPARE(spot->Color(), TColor(0x00FF0000));
    QCOMPARE(spot->IdleLevel(), 0.25f);
    QCOMPARE(spot->HotLevel(), 0.5f);
    spot->setHighlightType(htCalibration);
    QCOMPARE(spot->Color(), TColor(0x000000FF));
    QCOMPARE(spot->IdleLevel(), 0.5f);
    QCOMPARE(spot->HotLevel(), 0.75f);
    f.Window.repaint();
    QCOMPARE(spot->IdleImage(), idle);
    QCOMPARE(spot->HotImage(), hot);
    QCOMPARE(spot->BrightImage(), bright);
    QCOMPARE(Painted(spot), idle);

    // A value outside the table is stored but leaves colour and levels alone.
    spot->setHighlightType(static_cast<THighlightType>(7));
    QCOMPARE(int(spot->HighlightType()), 7);
    QCOMPARE(spot->Color(), TColor(0x000000FF));
}

// A spot over a lower one, shown after the board; between its first paint and the first time its
// bright and hot looks are asked for, something changes that a look made at that moment would
// show.
void TestBoardHighlight::LooksMadeLateAreThoseOfTheFirstPaint_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("nothing") << 0;
    QTest::newRow("kind changed") << 1;
    QTest::newRow("lower spot hovered") << 2;
    QTest::newRow("lower spot moved away") << 3;
    QTest::newRow("spot resized") << 4;
}

void TestBoardHighlight::LooksMadeLateAreThoseOfTheFirstPaint() {
    QFETCH(int, change);
    TBoardFixture& f = Fixture();
    const QRect lowerArea(40, 50, 60, 40);
    const QRect upperArea(70, 70, 50, 44);
    TBoardHighlight* lower = f.AddSpot(QStringLiteral("Lower"), lowerArea, QString(), htOptions);
    f.Show();
    // Shown after the board's first frame, it makes its bright and hot looks only when asked.
    TBoardHighlight* upper =
        f.AddSpot(QStringLiteral("Upper"), upperArea, QStringLiteral("Upper"), htSettings);
    upper->show();
    QTRY_VERIFY(upper->SetUpDone());
    const QImage idle = upper->IdleImage();
    auto expected = [&](float level, bool bright) {
        QImage image = TBoardFixture::Photograph().copy(upperArea);
        QPainter painter(&image);
        painter.drawImage(lowerArea.topLeft() - upperArea.topLeft(), lower->IdleImage());
        painter.end();
        RenderRing(image, upperArea.width() - 1, upperArea.height() - 1, level, 0x0000FFFF, bright);
        return image;
    };
    const QImage bright = expected(1.0f, true);
    const QImage hot = expected(0.75f, false);

    switch (change) {
    case 1:
        upper->setHighlightType(htCalibration);
        break;
    case 2:
        lower->CMMouseEnter(WParamFromPlatform);
        break;
    case 3:
        lower->move(300, 300);
        break;
    case 4:
        upper->resize(30, 30);
        break;
    }
    QCOMPARE(upper->HotImage(), hot);
    QCOMPARE(upper->BrightImage(), bright);
    QCOMPARE(upper->IdleImage(), idle);
    // Asked again, the same.
    QCOMPARE(upper->HotImage(), hot);
    // The spot shows them when hovered and activated.
    upper->CMMouseEnter(WParamFromPlatform);
    QCOMPARE(upper->ShownImage(), hot);
    upper->SetActiveState(true, false);
    QCOMPARE(upper->ShownImage(), bright);
}

void TestBoardHighlight::ActivationOfTheWindowRepaintsNoSpot() {
    TBoardFixture& f = Fixture();
    // A palette whose inactive colours differ: a control that has it repaints when the window is
    // deactivated or activated, which the plain control on the board proves. The board's own
    // palette does not differ, so that its repaint takes no spot with it.
    QPalette differing = f.Board->palette();
    differing.setColor(QPalette::Inactive, QPalette::Window, Qt::darkGreen);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Spot"), QRect(30, 30, 50, 40));
    spot->setPalette(differing);
    auto* plain = new QWidget(f.Board);
    plain->setGeometry(200, 200, 20, 20);
    plain->setPalette(differing);
    f.Show();
    QVERIFY(spot->SetUpDone());
    TPaintCounter spotPaints(spot);
    TPaintCounter plainPaints(plain);
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent event(type);
        QCoreApplication::sendEvent(&f.Window, &event);
        QTRY_COMPARE(plainPaints.Count(), 1);
        QCOMPARE(spotPaints.Count(), 0);
        plainPaints.Reset();
    }
    QCOMPARE(Painted(spot), spot->IdleImage());
}

void TestBoardHighlight::SetActiveStatePropagatesOnceToEachMember() {
    TBoardFixture& f = Fixture();
    QList<TBoardHighlight*> members;
    TBoardHighlight* stranger =
        f.AddSpot(QStringLiteral("Stranger"), QRect(0, 0, 20, 20), QStringLiteral("Else"));
    for (int i = 0; i < 4; ++i)
        members.append(f.AddSpot(QStringLiteral("M%1").arg(i), QRect(30 * i, 40, 20, 20),
                                 QStringLiteral("Group")));
    f.Show();
    members.at(1)->SetActiveState(true, true);
    for (TBoardHighlight* member : members)
        QVERIFY(member->Active());
    QVERIFY(!stranger->Active());
    // The caller, then the others, end up in front of every other control.
    QList<TBoardHighlight*> order;
    for (QObject* child : f.Board->children())
        if (auto* spot = qobject_cast<TBoardHighlight*>(child))
            order.append(spot);
    QCOMPARE(order, (QList<TBoardHighlight*>{stranger, members.at(1), members.at(0), members.at(2),
                                             members.at(3)}));
    members.at(2)->SetActiveState(false, true);
    for (TBoardHighlight* member : members)
        QVERIFY(!member->Active());
}

void TestBoardHighlight::TinySpotShowsPhotographAndStillWorks_data() {
    QTest::addColumn<QRect>("area");
    QTest::newRow("1 x 1") << QRect(60, 60, 1, 1);
    QTest::newRow("1 x 30") << QRect(60, 60, 1, 30);
    QTest::newRow("30 x 1") << QRect(60, 60, 30, 1);
}

void TestBoardHighlight::TinySpotShowsPhotographAndStillWorks() {
    QFETCH(QRect, area);
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("Tiny"), area, QStringLiteral("Tiny"));
    f.Show();
    QVERIFY(spot->SetUpDone());
    const QImage photograph = TBoardFixture::Photograph().copy(area);
    QCOMPARE(spot->IdleImage(), photograph);
    QCOMPARE(spot->HotImage(), photograph);
    QCOMPARE(spot->BrightImage(), photograph);
    QCOMPARE(Painted(spot), photograph);
    QVERIFY(spot->MenuItem());

    spot->CMMouseEnter(WParamFromPlatform);
    QCOMPARE(StateOf(spot), QStringLiteral("Open"));
    spot->Click();
    QCOMPARE(StateOf(spot), QStringLiteral("Pinned"));
}

void TestBoardHighlight::SpotOutsideBoardActsAlone() {
    TBoardFixture& f = Fixture();
    auto* lone = new TBoardHighlight(f.Client);
    lone->setGeometry(800, 100, 40, 40);
    lone->setTitle(QStringLiteral("Alone"));
    auto* twin = new TBoardHighlight(f.Client);
    twin->setGeometry(860, 100, 40, 40);
    twin->setTitle(QStringLiteral("Alone"));
    const int menus = f.Menu->actions().size();
    f.Show();
    QVERIFY(lone->SetUpDone());
    QVERIFY(!lone->MainMenu());
    QCOMPARE(f.Menu->actions().size(), menus);
    QCOMPARE(lone->Group(), QList<TBoardHighlight*>{lone});
    QVERIFY(lone->IdleImage() != lone->HotImage());

    lone->CMMouseEnter(WParamFromPlatform);
    QVERIFY(!twin->Hovered());
    QVERIFY(lone->Popup() && lone->Popup()->isVisible());
    QTest::mouseClick(lone, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(lone->Pinned());
    QCursor::setPos(Elsewhere());
    lone->CMMouseLeave(WParamFromPlatform);
    QVERIFY(lone->Popup()->isVisible());
    lone->Popup()->close();
    QVERIFY(!lone->Hovered());

    // Its twin has the same caption and Tag but still gets no popup of the lone spot's: the
    // twin's entry finds the lone spot's hidden popup and stays without one.
    twin->CMMouseEnter(WParamFromPlatform);
    QVERIFY(!twin->Popup());
    QVERIFY(!lone->Hovered());
}

// A spot over part of another shows the lower spot's ring through its own, as the board shows
// them both: the upper spot's images start from what the board shows under it.
void TestBoardHighlight::OverlappingSpotBlendsOverTheLowerRing() {
    TBoardFixture& f = Fixture();
    const QRect lowerArea(40, 50, 60, 40);
    const QRect upperArea(70, 70, 50, 44);
    TBoardHighlight* lower = f.AddSpot(QStringLiteral("Lower"), lowerArea, QString(), htOptions);
    TBoardHighlight* upper =
        f.AddSpot(QStringLiteral("Upper"), upperArea, QStringLiteral("Upper"), htSettings);
    f.Show();
    QVERIFY(lower->SetUpDone() && upper->SetUpDone());
    QCOMPARE(lower->IdleImage(), ExpectedRing(lowerArea, 0.25f, 0x00FF0000, false));

    auto expected = [&](float level, bool bright) {
        QImage image = TBoardFixture::Photograph().copy(upperArea);
        QPainter painter(&image);
        painter.drawImage(lowerArea.topLeft() - upperArea.topLeft(), lower->IdleImage());
        painter.end();
        RenderRing(image, upperArea.width() - 1, upperArea.height() - 1, level, 0x0000FFFF, bright);
        return image;
    };
    QCOMPARE(upper->IdleImage(), expected(0.5f, false));
    QCOMPARE(upper->BrightImage(), expected(1.0f, true));
    QCOMPARE(upper->HotImage(), expected(0.75f, false));
    // Where the two do not overlap, the upper spot's ring lies over the bare photograph.
    QCOMPARE(upper->IdleImage().copy(40, 30, 10, 14),
             ExpectedRing(upperArea, 0.5f, 0x0000FFFF, false).copy(40, 30, 10, 14));
}

// The spot tells a template of the mouse as the platform's controls do: the button, the keys
// and buttons held, and the place in the spot's own coordinates; the click comes before the
// release is told.
void TestBoardHighlight::MouseEventsReachTheTemplate() {
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("Spot"), QRect(40, 40, 60, 50), QStringLiteral("Mouse"));
    f.Show();
    QStringList told;
    QObject::connect(spot, &TBoardHighlight::mousePressed,
                     [&told, spot](Qt::MouseButton button, TShiftState shift, int x, int y) {
                         told << QStringLiteral("down %1 %2 %3 %4 %5,%6")
                                     .arg(spot->objectName())
                                     .arg(int(button))
                                     .arg(int(shift.Keys))
                                     .arg(int(shift.Buttons))
                                     .arg(x)
                                     .arg(y);
                     });
    QObject::connect(spot, &TBoardHighlight::mouseMoved,
                     [&told, spot](TShiftState shift, int x, int y) {
                         told << QStringLiteral("move %1 %2 %3 %4,%5")
                                     .arg(spot->objectName())
                                     .arg(int(shift.Keys))
                                     .arg(int(shift.Buttons))
                                     .arg(x)
                                     .arg(y);
                     });
    QObject::connect(spot, &TBoardHighlight::mouseReleased,
                     [&told, spot](Qt::MouseButton button, TShiftState shift, int x, int y) {
                         told << QStringLiteral("up %1 %2 %3 %4,%5")
                                     .arg(spot->objectName())
                                     .arg(int(button))
                                     .arg(int(shift.Buttons))
                                     .arg(x)
                                     .arg(y);
                     });
    QObject::connect(spot, &TBoardHighlight::clicked, [&told] { told << QStringLiteral("click"); });
    QMouseEvent move(QEvent::MouseMove, QPointF(7, 9), spot->mapToGlobal(QPointF(7, 9)),
                     Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(spot, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 12), spot->mapToGlobal(QPointF(10, 12)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(spot, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(11, 13),
                        spot->mapToGlobal(QPointF(11, 13)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(spot, &release);
    const QString shift = QString::number(int(Qt::ShiftModifier));
    const QString control = QString::number(int(Qt::ControlModifier));
    QCOMPARE(told, (QStringList{QStringLiteral("move Spot %1 0 7,9").arg(shift),
                                QStringLiteral("down Spot 1 %1 1 10,12").arg(control),
                                QStringLiteral("click"), QStringLiteral("up Spot 1 0 11,13")}));
}

// The popup in these rows lies at 100..299 x 100..199; the pointer leaves its spot at `to`.
void TestBoardHighlight::HeadingTowardThePopup_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("toward");
    QTest::newRow("straight up into it") << QPoint(150, 260) << QPoint(150, 256) << true;
    QTest::newRow("up, past its left edge") << QPoint(60, 260) << QPoint(60, 256) << false;
    QTest::newRow("up and right, toward its corner") << QPoint(50, 260) << QPoint(54, 256) << true;
    QTest::newRow("down, away from it") << QPoint(150, 252) << QPoint(150, 256) << false;
    QTest::newRow("sideways below it") << QPoint(150, 256) << QPoint(154, 256) << false;
    QTest::newRow("steeply up-left, short of it") << QPoint(320, 260) << QPoint(316, 240) << true;
    QTest::newRow("shallow up-left, misses below") << QPoint(320, 260) << QPoint(300, 258) << false;
    QTest::newRow("from the side, level with it") << QPoint(330, 150) << QPoint(326, 150) << true;
    QTest::newRow("its last column") << QPoint(299, 260) << QPoint(299, 256) << true;
    QTest::newRow("one past its last column") << QPoint(300, 260) << QPoint(300, 256) << false;
    QTest::newRow("a pointer that did not move") << QPoint(150, 256) << QPoint(150, 256) << false;
    QTest::newRow("from below-left, a 40-px step") << QPoint(40, 300) << QPoint(80, 260) << true;
}

void TestBoardHighlight::HeadingTowardThePopup() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, toward);
    QCOMPARE(TLeaveGrace::HeadingToward(from, to, QRect(100, 100, 200, 100)), toward);
}

void TestBoardHighlight::GraceSteps_data() {
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("onTarget");
    QTest::addColumn<bool>("decided");
    const int grace = TLeaveGrace::GraceInterval;
    QTest::newRow("at once, still on the way") << 0 << false << false;
    QTest::newRow("arrived at once") << 0 << true << true;
    QTest::newRow("arrived during the grace") << grace / 2 << true << true;
    QTest::newRow("on the way, just before the end") << grace - 1 << false << false;
    QTest::newRow("time is up") << grace << false << true;
    QTest::newRow("arrived as time is up") << grace << true << true;
    QTest::newRow("long after") << 10 * grace << false << true;
}

void TestBoardHighlight::GraceSteps() {
    QFETCH(int, elapsed);
    QFETCH(bool, onTarget);
    QFETCH(bool, decided);
    QCOMPARE(TLeaveGrace::Step(elapsed, onTarget) == TLeaveGrace::TStep::Decide, decided);
}

// The spot lies under its popup, as the filter spot does; the pointer leaves it from `from` to
// `to` (spot coordinates) and then goes into the popup, back onto the spot, or nowhere.
void TestBoardHighlight::LeavingTowardTheOpenPopup_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("openRightAfter");
    QTest::addColumn<QString>("state");
    QTest::newRow("up toward it, reaching it: held")
        << QPoint(48, 4) << QPoint(48, -4) << "popup" << true << "Held";
    QTest::newRow("up toward it, never reaching it: closed when the time is up")
        << QPoint(48, 4) << QPoint(48, -4) << "" << true << "Closed";
    QTest::newRow("up toward it, back onto the spot: still open")
        << QPoint(48, 4) << QPoint(48, -4) << "spot" << true << "Open";
    QTest::newRow("down, away from it: closed at once")
        << QPoint(48, 25) << QPoint(48, 33) << "" << false << "Closed";
    QTest::newRow("sideways: closed at once")
        << QPoint(5, 20) << QPoint(-4, 20) << "" << false << "Closed";
}

void TestBoardHighlight::LeavingTowardTheOpenPopup() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, then);
    QFETCH(bool, openRightAfter);
    QFETCH(QString, state);
    TBoardFixture& f = Fixture();
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29),
                                      QStringLiteral("Manual &Filter Selection"));
    spot->setRadioPanel(f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163)));
    f.Show();
    QCursor::setPos(spot->mapToGlobal(from));
    const QPointF local(from);
    QEnterEvent enter(local, local, QPointF(spot->mapToGlobal(from)));
    QCoreApplication::sendEvent(spot, &enter);
    TPopupForm* popup = spot->Popup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(popup->OuterBounds().bottom() < spot->mapToGlobal(QPoint(0, 0)).y());

    QCursor::setPos(spot->mapToGlobal(to));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(spot, &leave);
    QCOMPARE(popup->isVisible(), openRightAfter);

    if (then == QLatin1String("popup")) {
        QCursor::setPos(popup->OuterBounds().center());
    } else if (then == QLatin1String("spot")) {
        QCursor::setPos(spot->mapToGlobal(from));
        QCoreApplication::sendEvent(spot, &enter);
    }
    if (state == QLatin1String("Held")) {
        QTRY_VERIFY(popup->CloseOnLeave());
        QVERIFY(spot->Pinned());
        QVERIFY(popup->isVisible());
    } else if (state == QLatin1String("Closed")) {
        QTRY_VERIFY(!popup->isVisible());
        QVERIFY(!spot->Hovered());
    } else {
        // Well past the time the grace would have lasted, nothing has closed or held it.
        QTest::qWait(2 * TLeaveGrace::GraceInterval);
        QVERIFY(popup->isVisible());
        QVERIFY(!spot->Pinned());
        QVERIFY(!popup->CloseOnLeave());
    }
}

namespace {
QList<QWidget*> FocusChainOf(QWidget* window) {
    QList<QWidget*> chain;
    QWidget* widget = window;
    do {
        chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != window);
    return chain;
}
} // namespace

// Spots laid out in another order are reached by Tab column by column, each from top to bottom;
// the board links them once when it is shown, exactly as each spot linking the chain at its own
// show would, and a spot shown later on a board already on screen takes its place among them.
void TestBoardHighlight::TabFollowsReadingOrder_data() {
    QTest::addColumn<QList<int>>("creation");
    QTest::newRow("reading order") << QList<int>{0, 1, 2, 3};
    QTest::newRow("mixed") << QList<int>{2, 0, 3, 1};
    QTest::newRow("a column created bottom up") << QList<int>{1, 0, 2, 3};
    QTest::newRow("a spot created late") << QList<int>{0, 2, 3, 1};
}

void TestBoardHighlight::TabFollowsReadingOrder() {
    QFETCH(QList<int>, creation);
    TBoardFixture& fixture = Fixture();
    // In reading order: the left column from the top, then the columns further right.
    const QList<QRect> places{QRect(10, 200, 30, 30), QRect(10, 300, 30, 30),
                              QRect(100, 50, 30, 30), QRect(200, 10, 30, 30)};
    QList<TBoardHighlight*> spots(places.size());
    for (int index : creation)
        spots[index] = fixture.AddSpot(QStringLiteral("S%1").arg(index), places.at(index));
    fixture.Show();
    for (int i = 1; i < spots.size(); ++i)
        QCOMPARE(spots.at(i - 1)->nextInFocusChain(), spots.at(i));
    const QList<QWidget*> linked = FocusChainOf(&fixture.Window);
    for (TBoardHighlight* spot : spots) {
        spot->hide();
        spot->show();
    }
    QCOMPARE(FocusChainOf(&fixture.Window), linked);

    TBoardHighlight* later = fixture.AddSpot(QStringLiteral("Later"), QRect(50, 100, 30, 30));
    later->show();
    spots.insert(2, later);
    for (int i = 1; i < spots.size(); ++i)
        QCOMPARE(spots.at(i - 1)->nextInFocusChain(), spots.at(i));
}

SETUP_TEST_MAIN(TestBoardHighlight)
#include "tst_boardhighlight.moc"
