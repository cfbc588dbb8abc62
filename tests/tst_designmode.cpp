// The setup controls while a form designer edits them, and the references a layout stores by
// name.
#include "BoardFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include <QMessageBox>

#include <cmath>

using namespace SetupEnums;

namespace {
// RGB32 pixels read back as fully opaque, so a result of pixel() can be compared directly with a
// qRgb() value. A format that kept alpha could make equal colours differ.
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The fill is flat because the callers care only about the picture's size. The TPicture is a local
// that ends with this call, so the helper works only as long as setPicture takes what it needs
// before returning.
void SetPictureOfSize(TBoardImage& board, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    TPicture picture;
    picture.SetGraphic(image);
    board.setPicture(&picture);
}

// What a spot's idle look must show: the photograph under it with the ring blended in.
QImage IdleRingOver(const QImage& photograph, const QRect& bounds, const TBoardHighlight& spot) {
    // The bounds are in the photograph's own coordinates, so a spot's geometry can be passed as it
    // is only while the photograph is drawn unscaled from the origin of the spot's parent.
    QImage expected = photograph.copy(bounds);
    // The ring's extent is passed as the last pixel's index, not the size: a 97 by 29 spot gives
    // 96 and 28.
    RenderRing(expected, bounds.width() - 1, bounds.height() - 1, spot.IdleLevel(), spot.Color(),
               false);
    return expected;
}

// The size check comes first because the loops take their limits from the first image alone and
// would read outside a smaller second one.
bool SameColours(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    // The mask drops the alpha byte, so an image that carries transparency data can still match an
    // RGB32 one of the same colours.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}
} // namespace

// Qt Test runs each private slot as a test, and one ending in _data fills the rows for the slot
// whose name it extends. The class has no fields: each test builds its own widgets, so nothing
// carries over and the order does not matter. Most tests turn on SetDesigning and, where it helps,
// repeat the steps without it to pin the run-time behaviour too.
class TestDesignMode : public QObject {
    Q_OBJECT

private slots:
    void boardOutlineIsDashedInDesignOnly();
    void scaleSetsHeightInDesign_data();
    void scaleSetsHeightInDesign();
    void designBoardStaysWhereLaidOut();
    void autoSizeHoldsPictureSize_data();
    void autoSizeHoldsPictureSize();
    void spotRingFollowsMoveInDesign();
    void designSpotAddsNoMenu();
    void designSpotOpensNoPopup();
    void panelLinkConflictTold_data();
    void panelLinkConflictTold();
    void siblingsSynchronised_data();
    void siblingsSynchronised();
    void panelStaysEditableInDesign();
    void referencesResolvedAfterLayout();
    void designReferenceResolvedAtOnce();
    void storedConflictRefusedSilently();
};

// Renders the board without showing it, checks the four edge lines pixel by pixel, then clears the
// design flag on the same board and expects the outline to be gone.
void TestDesignMode::boardOutlineIsDashedInDesignOnly() {
    QWidget parent;
    parent.resize(300, 300);
    auto* board = new TBoardImage(&parent);
    board->SetDesigning(true);
    // White must really be painted behind the outline, because the checks below accept just two
    // colours, pure black and pure white.
    QPalette white = board->palette();
    white.setColor(QPalette::Window, Qt::white);
    board->setPalette(white);
    board->setAutoFillBackground(true);
    const QImage image = Grab(board);
    // The board keeps its default size here. The edge lookups below rely on it: 104 is the last
    // row and the last column.
    QCOMPARE(image.size(), QSize(105, 105));
    const QRgb black = qRgb(0, 0, 0);
    const QRgb background = qRgb(255, 255, 255);
    // The four edges lie inside the panel, right and bottom included, and are dashed: along
    // each edge inked and blank runs take turns.
    auto runsAlong = [&](auto pixelAt, int length) {
        // Counts the places where neighbouring pixels differ, so black, black, white, white, black
        // gives 2. A solid line gives 0.
        int changes = 0;
        for (int i = 1; i < length; ++i)
            changes += pixelAt(i) != pixelAt(i - 1);
        return changes;
    };
    auto top = [&](int i) { return image.pixel(i, 0); };
    auto bottom = [&](int i) { return image.pixel(i, 104); };
    auto left = [&](int i) { return image.pixel(0, i); };
    auto right = [&](int i) { return image.pixel(104, i); };
    QCOMPARE(top(0), black);
    QCOMPARE(left(0), black);
    // Each lambda has a type of its own, so std::function is what lets the four share one array.
    const std::function<QRgb(int)> edges[] = {top, bottom, left, right};
    for (const auto& edge : edges) {
        int inked = 0;
        for (int i = 0; i < 105; ++i) {
            QVERIFY(edge(i) == black || edge(i) == background);
            inked += edge(i) == black;
        }
        // A solid edge would ink all 105 pixels and a missing one none. The limits leave room for
        // the exact dash pattern.
        QVERIFY2(inked > 40 && inked < 100, qPrintable(QString::number(inked)));
    }
    // Twenty changes split the edge into at least 21 runs, which over 105 pixels average five
    // pixels or fewer. One long stroke with a single gap would pass the ink count but fail here.
    QVERIFY(runsAlong(top, 105) >= 20);
    QVERIFY(runsAlong(right, 105) >= 20);
    // Nothing inside the edges.
    for (int y = 1; y < 104; ++y)
        for (int x = 1; x < 104; ++x)
            QCOMPARE(image.pixel(x, y), background);

    board->SetDesigning(false);
    const QImage running = Grab(board);
    for (int i = 0; i < 105; ++i) {
        QCOMPARE(running.pixel(i, 0), background);
        QCOMPARE(running.pixel(104, i), background);
    }
}

// The expected height is the width times the picture's height over its width, and an exact half
// goes to the even neighbour. Without a picture the height equals the width.
void TestDesignMode::scaleSetsHeightInDesign_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<int>("height");

    QTest::newRow("card photograph") << QSize(600, 553) << 600 << true << 553;
    QTest::newRow("no picture: square") << QSize() << 240 << true << 240;
    QTest::newRow("2.5 halves down to even") << QSize(2, 1) << 5 << true << 2;
    QTest::newRow("3.5 halves up to even") << QSize(2, 1) << 7 << true << 4;
    // 300 * 553 / 600 is 276.5, another exact half, so it ends at 276 and not 277.
    QTest::newRow("wider board, same aspect") << QSize(600, 553) << 300 << true << 276;
    // 40 is the height the test itself gives the board, so this row expects it untouched.
    QTest::newRow("scale off keeps the height") << QSize(600, 553) << 600 << false << 40;
}

void TestDesignMode::scaleSetsHeightInDesign() {
    QFETCH(QSize, picture);
    QFETCH(int, width);
    QFETCH(bool, scale);
    QFETCH(int, height);
    for (const bool designing : {true, false}) {
        QWidget parent;
        parent.resize(800, 800);
        // The board is declared after its parent and so is destroyed first, which takes it off the
        // parent's child list. In the other order the parent would delete an object on the stack.
        TBoardImage board(&parent);
        board.SetDesigning(designing);
        // With AutoSize off, a change in height can come only from Scale.
        board.setAutoSize(false);
        board.setScale(scale);
        // A default QSize is invalid, which is how the row without a picture skips this step.
        if (picture.isValid())
            SetPictureOfSize(board, picture.width(), picture.height());
        board.setGeometry(0, 0, width, 40);
        // The grab makes the board paint although its parent is not shown. The sizes are read only
        // after that.
        Grab(&board);
        // At run time Scale changes nothing.
        QCOMPARE(board.height(), designing ? height : 40);
        QCOMPARE(board.width(), width);
    }
}

// The two fixtures differ only in the design flag, so the second one ending up somewhere else
// shows that moving the board belongs to run time.
void TestDesignMode::designBoardStaysWhereLaidOut() {
    TBoardFixture f;
    f.Board->SetDesigning(true);
    f.Show();
    QCOMPARE(f.Board->pos(), QPoint(134, 34));
    QVERIFY(f.Board->DesignPosSaved());

    TBoardFixture running;
    running.Show();
    QVERIFY(running.Board->pos() != QPoint(134, 34));
}

void TestDesignMode::autoSizeHoldsPictureSize_data() {
    QTest::addColumn<bool>("designing");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("held");

    QTest::newRow("design, picture") << true << QSize(300, 200) << QSize(300, 200);
    QTest::newRow("run time, picture") << false << QSize(300, 200) << QSize(300, 200);
    // With no picture there is no size to hold, so the size the test asks for, 410 by 170, stays.
    QTest::newRow("design, no picture") << true << QSize() << QSize(410, 170);
}

void TestDesignMode::autoSizeHoldsPictureSize() {
    QFETCH(bool, designing);
    QFETCH(QSize, picture);
    QFETCH(QSize, held);
    QWidget parent;
    parent.resize(800, 800);
    auto* board = new TBoardImage(&parent);
    board->SetDesigning(designing);
    // Scale would also set the height in design, so it is turned off to leave AutoSize as the one
    // rule at work.
    board->setScale(false);
    QVERIFY(board->AutoSize());
    if (picture.isValid())
        SetPictureOfSize(*board, picture.width(), picture.height());
    // A visible widget gets its resize event at once, while a hidden one gets it only before it is
    // shown. The size is checked right after resize, so the window has to be up.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // A later resize, as an engineer drags the board's edge.
    board->resize(410, 170);
    QCOMPARE(board->size(), held);
    // CanAutoSize changes its arguments in place: with the 300 by 200 picture, 410 and 170 must
    // come back as 300 and 200. It returns true without a picture too, leaving both as they were.
    int width = 410;
    int height = 170;
    QVERIFY(board->CanAutoSize(width, height));
    QCOMPARE(QSize(width, height), held);

    // The same resize now has to stick, which shows that the earlier size came from AutoSize and
    // not from some other limit.
    board->setAutoSize(false);
    board->resize(410, 170);
    QCOMPARE(board->size(), QSize(410, 170));
}

void TestDesignMode::spotRingFollowsMoveInDesign() {
    const QImage photograph = TBoardFixture::Photograph();
    for (const bool designing : {true, false}) {
        TBoardFixture f(TBoardFixture::AsDesigned);
        TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"),
                                          QRect(320, 312, 97, 29), QStringLiteral("Filter"));
        spot->SetDesigning(designing);
        f.Board->SetDesigning(designing);
        f.Show();
        // Before the move both modes must agree with the photograph. Otherwise a mismatch
        // afterwards at run time would prove nothing.
        QVERIFY(SameColours(spot->IdleImage(), IdleRingOver(photograph, spot->geometry(), *spot)));
        QVERIFY(SameColours(Grab(spot), spot->IdleImage()));

        // Moved and resized as an engineer drags it.
        spot->setGeometry(40, 60, 80, 50);
        f.Window.repaint();
        const QImage moved = IdleRingOver(photograph, spot->geometry(), *spot);
        // The expected result is the flag itself: in design the idle image is made again for the
        // new place, while at run time it must not match that place.
        QCOMPARE(SameColours(spot->IdleImage(), moved), designing);
        QCOMPARE(SameColours(Grab(spot), moved), designing);
    }
}

void TestDesignMode::designSpotAddsNoMenu() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29),
                                      QStringLiteral("Manual &Filter Selection"));
    // The flag is set before the window is shown, so the spot is already in design mode when its
    // set-up would be due.
    spot->SetDesigning(true);
    f.Show();
    QStringList captions;
    for (QAction* action : f.Menu->actions())
        captions.append(action->text());
    QCOMPARE(captions, QStringList({QStringLiteral("&File"), QStringLiteral("&Help")}));
    QVERIFY(!spot->SetUpDone());
    QCOMPARE(spot->MainMenu(), nullptr);
}

void TestDesignMode::designSpotOpensNoPopup() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    TBoardHighlight* spot =
        f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29), QStringLiteral("F"));
    spot->SetDesigning(true);
    f.Show();
    // The enter event is built by hand and sent directly, so the result does not depend on where
    // the real mouse pointer is. sendEvent returns only after delivery, so the state can be
    // checked on the next line.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), spot->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(spot, &enter);
    QVERIFY(!spot->Hovered());
    QCOMPARE(spot->Popup(), nullptr);
}

// The link is refused in both rows. They differ only in whether the user is told.
void TestDesignMode::panelLinkConflictTold_data() {
    QTest::addColumn<bool>("designing");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("design") << true
                            << QStringList(QStringLiteral(
                                   "FilterPanel has already been assigned to FilterHighlight."));
    QTest::newRow("run time") << false << QStringList();
}

void TestDesignMode::panelLinkConflictTold() {
    QFETCH(bool, designing);
    QFETCH(QStringList, told);
    TBoardFixture f(TBoardFixture::AsDesigned);
    TRadioPanel* filterPanel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    TRadioPanel* radioPanel1 = f.AddPanel(QStringLiteral("RadioPanel1"), QRect(8, 472, 194, 9));
    TBoardHighlight* filter = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29),
                                        QStringLiteral("Manual &Filter Selection"));
    TBoardHighlight* other =
        f.AddSpot(QStringLiteral("BoardHighlight1"), QRect(32, 144, 97, 233), {}, htOptions);
    // These first links are made before the design flag is set and before the recorder exists, so
    // the counts below cover only the conflicting attempts.
    filter->setRadioPanel(filterPanel);
    other->setRadioPanel(radioPanel1);
    filter->SetDesigning(designing);
    other->SetDesigning(designing);

    TMessageBoxRecorder recorder;
    // The spot already has a panel of its own, so the test can see that a refusal keeps the old
    // link instead of clearing it.
    other->setRadioPanel(filterPanel);
    QStringList texts;
    for (const TMessageBoxRequest& request : recorder.Requests()) {
        texts.append(request.Text);
        QCOMPARE(request.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(texts, told);
    QCOMPARE(other->RadioPanel(), radioPanel1);
    QCOMPARE(filter->RadioPanel(), filterPanel);
    // The same through the property a designer writes.
    other->setProperty("RadioPanel", QStringLiteral("FilterPanel"));
    // In design the written name is resolved at once, so the second message is already there. At
    // run time the name waits for Resolve, which must then refuse it without a message.
    if (designing)
        QCOMPARE(recorder.Requests().size(), 2);
    else
        TLayoutReferences::Resolve(&f.Window);
    QCOMPARE(other->RadioPanel(), radioPanel1);
    // Two attempts were made: design expects 1 * 2 = 2 messages, run time 0 * 2 = 0.
    QCOMPARE(recorder.Requests().size(), told.size() * 2);
}

void TestDesignMode::siblingsSynchronised_data() {
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("siblingLinked");

    QTest::newRow("yes links the sibling") << false << int(QMessageBox::Yes) << 1 << true;
    QTest::newRow("no leaves it") << false << int(QMessageBox::No) << 1 << false;
    // The answer is Yes on purpose: if a question were asked while loading, the sibling would be
    // linked and the row would fail twice over.
    QTest::newRow("loading asks nothing") << true << int(QMessageBox::Yes) << 0 << false;
}

void TestDesignMode::siblingsSynchronised() {
    QFETCH(bool, loading);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(bool, siblingLinked);
    TBoardFixture f(TBoardFixture::AsDesigned);
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    const QString title = QStringLiteral("Manual &Filter Selection");
    // These two share a caption and a group type, which makes them siblings. The third spot has
    // the same caption but is of type htOptions, so it shows that the caption alone is not enough.
    TBoardHighlight* first =
        f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29), title);
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("FilterHighlight2"), QRect(200, 312, 97, 29), title);
    // Another group is never asked about.
    f.AddSpot(QStringLiteral("Other"), QRect(20, 20, 40, 40), title, htOptions)->SetDesigning(true);
    for (TBoardHighlight* spot : {first, second}) {
        spot->SetDesigning(true);
        spot->SetLoading(loading);
    }

    TMessageBoxRecorder recorder(answer);
    first->setRadioPanel(panel);
    QCOMPARE(first->RadioPanel(), panel);
    QCOMPARE(recorder.Requests().size(), questions);
    // The guard is needed because constFirst must not be called on an empty list, as the list is
    // in the loading row.
    if (questions > 0) {
        const TMessageBoxRequest& request = recorder.Requests().constFirst();
        QCOMPARE(request.Text, QStringLiteral("FilterHighlight's RadioPanel property changed. "
                                              "Synchronize linked component FilterHighlight2?"));
        QCOMPARE(request.Buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(second->RadioPanel(), siblingLinked ? panel : nullptr);

    // Writing the same value again asks nothing.
    first->setRadioPanel(panel);
    QCOMPARE(recorder.Requests().size(), questions);
}

void TestDesignMode::panelStaysEditableInDesign() {
    QWidget parent;
    parent.resize(400, 300);
    // Neither panel is shown or hidden by the test, so what differs between them comes from the
    // design flag alone.
    auto* designed = new TRadioPanel(&parent);
    designed->SetDesigning(true);
    auto* running = new TRadioPanel(&parent);
    running->move(200, 0);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.repaint();
    QVERIFY(designed->isVisible());
    QVERIFY(designed->DesignHidden());
    QVERIFY(!running->isVisible());
    QVERIFY(!running->DesignHidden());
    // The dotted edge says "hidden at run time"; inside, the panel's face.
    const QImage image = Grab(designed);
    // Dotted: single inked pixels, one in every three, with the face between them.
    const QRgb face = ColorOf(designed->Color()).rgb();
    int inked = 0;
    // Thirty pixels at one dot in three give ten dots wherever the pattern starts. The look at x +
    // 1 reaches pixel 30, so the panel must be wider than the range counted.
    for (int x = 0; x < 30; ++x) {
        const bool dot = image.pixel(x, 0) == qRgb(0, 0, 0);
        QVERIFY(dot || image.pixel(x, 0) == face);
        QVERIFY(!dot || image.pixel(x + 1, 0) == face);
        inked += dot;
    }
    QCOMPARE(inked, 10);
    QCOMPARE(image.pixel(50, 50), ColorOf(designed->Color()).rgb());
}

void TestDesignMode::referencesResolvedAfterLayout() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    // The fixture's own menu link is cleared first. Otherwise the check after Resolve could pass
    // without the name having been looked up.
    f.Board->setMenu(nullptr);
    f.Menu->setObjectName(QStringLiteral("MainMenu1"));
    // Named before the named components exist, as a layout does.
    f.Board->setProperty("First", QStringLiteral("FilterHighlight"));
    f.Board->setProperty("Menu", QStringLiteral("MainMenu1"));
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29));
    spot->setProperty("RadioPanel", QStringLiteral("FilterPanel"));
    TBoardHighlight* lost = f.AddSpot(QStringLiteral("Lost"), QRect(20, 20, 40, 40));
    lost->setProperty("RadioPanel", QStringLiteral("NoSuchPanel"));
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    QCOMPARE(f.Board->First(), nullptr);
    QCOMPARE(spot->RadioPanel(), nullptr);
    // Until it is resolved, the property reads back the name as written although the link is still
    // null, so a layout saved at this point would not lose it.
    QCOMPARE(f.Board->property("First").toString(), QStringLiteral("FilterHighlight"));

    TLayoutReferences::Resolve(&f.Window);
    QCOMPARE(f.Board->First(), spot);
    QCOMPARE(f.Board->Menu(), f.Menu);
    QCOMPARE(spot->RadioPanel(), panel);
    QCOMPARE(spot->property("RadioPanel").toString(), QStringLiteral("FilterPanel"));
    // A name that names nothing is left out silently and kept as written.
    QCOMPARE(lost->RadioPanel(), nullptr);
    QCOMPARE(lost->property("RadioPanel").toString(), QStringLiteral("NoSuchPanel"));
    // setProperty with a name the class does not declare creates a dynamic property, which would
    // also read back the same text. An empty list shows that the names went to declared
    // properties.
    QVERIFY(f.Board->dynamicPropertyNames().isEmpty());
    QVERIFY(spot->dynamicPropertyNames().isEmpty());
}

void TestDesignMode::designReferenceResolvedAtOnce() {
    TBoardFixture f(TBoardFixture::AsDesigned);
    TBoardHighlight* spot = f.AddSpot(QStringLiteral("FilterHighlight"), QRect(320, 312, 97, 29));
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    // The named components exist and the flags are set before any name is written, so each link
    // has to appear without a call to Resolve.
    f.Board->SetDesigning(true);
    spot->SetDesigning(true);
    f.Board->setProperty("First", QStringLiteral("FilterHighlight"));
    spot->setProperty("RadioPanel", QStringLiteral("FilterPanel"));
    QCOMPARE(f.Board->First(), spot);
    QCOMPARE(spot->RadioPanel(), panel);
    // An empty name clears the link, also at once.
    f.Board->setProperty("First", QString());
    spot->setProperty("RadioPanel", QString());
    QCOMPARE(f.Board->First(), nullptr);
    QCOMPARE(spot->RadioPanel(), nullptr);
}

void TestDesignMode::storedConflictRefusedSilently() {
    // A stored form whose two groups name one panel: the first in layout order keeps it. A
    // designer tells of the refused link, but asks nothing about siblings while it reads.
    TBoardFixture f(TBoardFixture::AsDesigned);
    TRadioPanel* panel = f.AddPanel(QStringLiteral("FilterPanel"), QRect(448, 38, 329, 163));
    TBoardHighlight* first =
        f.AddSpot(QStringLiteral("A"), QRect(20, 20, 40, 40), QStringLiteral("A"));
    TBoardHighlight* second =
        f.AddSpot(QStringLiteral("B"), QRect(80, 20, 40, 40), QStringLiteral("B"));
    // This spot has the caption of the first one, so it may share the panel, while B belongs to
    // another group and is refused.
    TBoardHighlight* sibling =
        f.AddSpot(QStringLiteral("A2"), QRect(140, 20, 40, 40), QStringLiteral("A"));
    for (TBoardHighlight* spot : {first, second, sibling}) {
        spot->SetDesigning(true);
        spot->SetLoading(true);
        spot->setProperty("RadioPanel", QStringLiteral("FilterPanel"));
    }
    // The recorder starts after the names are written, so the single message expected below has to
    // come from Resolve. A question about siblings would raise the count above one.
    TMessageBoxRecorder recorder;
    TLayoutReferences::Resolve(&f.Window);
    QCOMPARE(first->RadioPanel(), panel);
    QCOMPARE(second->RadioPanel(), nullptr);
    QCOMPARE(sibling->RadioPanel(), panel);
    QCOMPARE(recorder.Requests().size(), 1);
    QCOMPARE(recorder.Requests().constFirst().Text,
             QStringLiteral("FilterPanel has already been assigned to A."));
}

SETUP_TEST_MAIN(TestDesignMode)
#include "tst_designmode.moc"
