/*
 * Drives a radio panel and its jumpers through property writes, clicks and painting, and compares
 * the resulting state with fixed expectations. The jumper tests build a panel first and then wrap
 * it in a fixture, which fills it with children and records clicks and panel changes in one shared
 * log. They then act on a jumper and read the closed states and the log, so the outcome and the
 * order of the signals are both checked. Slots ending in _data supply rows, and Qt Test runs the
 * slot of the same base name once per row.
 */
#include "Anchors.h"
#include "TRadioPanel.h"
#include "TTwoJumper.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace SetupEnums;

namespace {

// Renders the widget at its own size without showing it. Magenta marks pixels that the widget
// leaves unpainted, so they cannot pass for the face colour under test.
QImage Paint(QWidget* control) {
    QImage image(control->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    control->render(&image);
    return image;
}

} // namespace

// Adds no behaviour, so a different result can come only from the class itself. Q_OBJECT gives it
// its own meta-object, which lets a check by meta-object as well as one by typeid tell it from the
// base.
class TDerivedPanel : public TRadioPanel {
    Q_OBJECT

public:
    using TRadioPanel::TRadioPanel;
};

// Serves the fixture as a jumper by inheritance but not by exact class.
class TDerivedJumper : public TTwoJumper {
    Q_OBJECT

public:
    using TTwoJumper::TTwoJumper;
};

// A panel as the card template lays one out: three jumpers, a derived jumper, a check box and a
// label, with a log of every event in the order it fires.
struct TPanelFixture {
    // The panel owns the children, so the plain pointers kept here are valid only while it lives.
    // The lambdas capture this without a context object, so no jumper may be clicked once the
    // fixture is gone. Declaring the fixture after the panel in the same scope meets both
    // conditions.
    explicit TPanelFixture(TRadioPanel* panel) : Panel(panel) {
        for (int i = 0; i < 3; ++i) {
            Jumpers[i] = new TTwoJumper(Panel);
            Jumpers[i]->setObjectName(QStringLiteral("jumper%1").arg(i));
            TTwoJumper* jumper = Jumpers[i];
            QObject::connect(jumper, &TTwoJumper::clicked, [this, jumper] {
                Log.append(QStringLiteral("click ") + jumper->objectName());
            });
        }
        Derived = new TDerivedJumper(Panel);
        Derived->setObjectName(QStringLiteral("derived"));
        // Closed from the start, so a radio rule that wrongly included this jumper would open it
        // on the first click.
        Derived->setClosed(true);
        Check = new QCheckBox(QStringLiteral("Filter 1"), Panel);
        Check->setChecked(true);
        Label = new QLabel(QStringLiteral("Close one jumper"), Panel);
        QObject::connect(Panel, &TRadioPanel::radioChanged, [this](TTwoJumper* sender) {
            Log.append(QStringLiteral("change ") + sender->objectName());
        });
    }

    QList<bool> States() const {
        return {Jumpers[0]->Closed(), Jumpers[1]->Closed(), Jumpers[2]->Closed()};
    }

    TRadioPanel* Panel;
    TTwoJumper* Jumpers[3];
    TDerivedJumper* Derived;
    QCheckBox* Check;
    QLabel* Label;
    QStringList Log;
};

class TestRadioPanel : public QObject {
    Q_OBJECT

private slots:
    void newPanel();
    void hiddenInAShownWindow();
    void linesAreCopiedAndFilledMemoIsKept();
    void finalAnchorsApplyOnlyInPopup();
    void radioRule_data();
    void radioRule();
    void radioRuleOffTogglesEachJumper();
    void derivedPanelHasNoRadioRule();
    void closedSetFromCodeAppliesNoRule();
    void paintsFaceInColour_data();
    void paintsFaceInColour();
};

void TestRadioPanel::newPanel() {
    TRadioPanel panel;
    QCOMPARE(panel.size(), QSize(194, 100));
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.BevelOuter(), TRadioPanel::bvNone);
    QCOMPARE(panel.MemoHeight(), 58);
    QVERIFY(panel.Lines().isEmpty());
    QCOMPARE(panel.RadioEnabled(), false);
    QCOMPARE(panel.FinalAnchors(), akLeft | akTop);
    QCOMPARE(AnchorsOf(&panel), akLeft | akTop);
    QCOMPARE(panel.InPopup(), false);
    QVERIFY(!panel.StatusMemo());
    // Spelled out rather than converted back, so a swapped byte order cannot cancel itself out.
    const QColor button = QGuiApplication::palette().color(QPalette::Button);
    // Red goes in the lowest byte: red 0x10, green 0x20 and blue 0x30 would give 0x302010.
    QCOMPARE(panel.Color(), TColor(button.red() | button.green() << 8 | button.blue() << 16));

    // What a stored layout sets must land in declared properties, never in dynamic ones.
    QVERIFY(panel.setProperty("RadioEnabled", true));
    QVERIFY(panel.setProperty("Lines", QStringList{QStringLiteral("a")}));
    QVERIFY(panel.setProperty("MemoHeight", 70));
    QVERIFY(panel.setProperty("FinalAnchors", QVariant::fromValue(TAnchors(akLeft | akRight))));
    QVERIFY(panel.setProperty("BevelOuter", QVariant::fromValue(TRadioPanel::bvRaised)));
    QVERIFY(panel.setProperty("Color", QVariant::fromValue(TColor(0x123456))));
    // For an undeclared name, setProperty returns false and adds a dynamic property, so a renamed
    // property fails above and would also show up here.
    QVERIFY(panel.dynamicPropertyNames().isEmpty());
    QCOMPARE(panel.RadioEnabled(), true);
    QCOMPARE(panel.Lines(), QStringList{QStringLiteral("a")});
    QCOMPARE(panel.MemoHeight(), 70);
    QCOMPARE(panel.FinalAnchors(), akLeft | akRight);
    QCOMPARE(panel.BevelOuter(), TRadioPanel::bvRaised);
    QCOMPARE(panel.Color(), TColor(0x123456));
}

// A parentless widget stays hidden until it is shown, so newPanel cannot prove this case. A child
// created before its window is shown normally appears with it unless it was explicitly hidden.
void TestRadioPanel::hiddenInAShownWindow() {
    QWidget window;
    auto* panel = new TRadioPanel(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!panel->isVisible());
}

void TestRadioPanel::linesAreCopiedAndFilledMemoIsKept() {
    TRadioPanel panel;
    QStringList lines{QStringLiteral("Close jumper 0 for filter 1."),
                      QStringLiteral("Only one filter at a time.")};
    panel.setLines(lines);
    lines[0] = QStringLiteral("changed afterwards");
    QCOMPARE(panel.Lines().first(), QStringLiteral("Close jumper 0 for filter 1."));

    // The memo gets its text before it is handed over, so it counts as filled when setLines runs.
    // Afterwards the panel and the memo hold different text.
    QPlainTextEdit memo;
    memo.setPlainText(panel.Lines().join(QLatin1Char('\n')));
    panel.setStatusMemo(&memo);
    panel.setLines({QStringLiteral("New text")});
    QCOMPARE(panel.Lines(), QStringList{QStringLiteral("New text")});
    QCOMPARE(memo.toPlainText(),
             QStringLiteral("Close jumper 0 for filter 1.\nOnly one filter at a time."));
}

// Outside a popup setFinalAnchors only stores the value, and the live anchors stay left and top.
// Inside one it also applies the value at once, which the last step shows by dropping akBottom.
void TestRadioPanel::finalAnchorsApplyOnlyInPopup() {
    const TAnchors all = akLeft | akTop | akRight | akBottom;
    QWidget mainWindow;
    auto* panel = new TRadioPanel(&mainWindow);
    panel->setFinalAnchors(all);
    QCOMPARE(panel->FinalAnchors(), all);
    QCOMPARE(AnchorsOf(panel), akLeft | akTop);

    // What the popup does when it takes the panel in.
    QWidget popup;
    panel->move(0, 0);
    // Reparenting passes ownership to the popup, which deletes the panel when it goes out of
    // scope.
    panel->setParent(&popup);
    // The stored anchors are applied here explicitly, so the test does not rely on setInPopup to
    // do it.
    SetAnchors(panel, panel->FinalAnchors());
    panel->setInPopup(true);
    QCOMPARE(AnchorsOf(panel), all);

    panel->setFinalAnchors(akLeft | akTop | akRight);
    QCOMPARE(AnchorsOf(panel), akLeft | akTop | akRight);
    QCOMPARE(panel->FinalAnchors(), akLeft | akTop | akRight);
}

void TestRadioPanel::radioRule_data() {
    // QFETCH looks columns up by name and expects the same type, and row values follow the order
    // of the columns. Here -1 in closedBefore means that none of the three jumpers is closed.
    QTest::addColumn<int>("closedBefore");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("another jumper while one is closed")
        << 0 << 1 << QStringList{QStringLiteral("change jumper1"), QStringLiteral("click jumper1")};
    // The derived jumper is closed in this row as well, yet no change is expected, so it does not
    // count as the previously closed one.
    QTest::newRow("a jumper while all are open")
        << -1 << 1 << QStringList{QStringLiteral("click jumper1")};
    // Under the rule a click on the closed jumper leaves it closed instead of toggling it, and the
    // change is still reported before the click.
    QTest::newRow("the closed jumper itself")
        << 0 << 0 << QStringList{QStringLiteral("change jumper0"), QStringLiteral("click jumper0")};
}

void TestRadioPanel::radioRule() {
    QFETCH(int, closedBefore);
    QFETCH(int, clicked);
    QFETCH(QStringList, log);

    TRadioPanel panel;
    panel.setRadioEnabled(true);
    TPanelFixture fixture(&panel);
    if (closedBefore >= 0)
        fixture.Jumpers[closedBefore]->setClosed(true);
    // Created after the fixture has checked the box, so that first toggle is not counted.
    QSignalSpy checkToggled(fixture.Check, &QCheckBox::toggled);

    fixture.Jumpers[clicked]->Click();

    QList<bool> expected{false, false, false};
    expected[clicked] = true;
    QCOMPARE(fixture.States(), expected);
    QCOMPARE(fixture.Log, log);
    // Only jumpers of exactly the jumper class take part.
    QVERIFY(fixture.Derived->Closed());
    QVERIFY(fixture.Check->isChecked());
    QCOMPARE(checkToggled.count(), 0);
    QCOMPARE(fixture.Label->text(), QStringLiteral("Close one jumper"));
}

void TestRadioPanel::radioRuleOffTogglesEachJumper() {
    TRadioPanel panel;
    TPanelFixture fixture(&panel);
    fixture.Jumpers[0]->Click();
    fixture.Jumpers[1]->Click();
    // The outer parentheses keep the commas inside the braces from splitting the macro arguments.
    QCOMPARE(fixture.States(), (QList<bool>{true, true, false}));
    fixture.Jumpers[0]->Click();
    QCOMPARE(fixture.States(), (QList<bool>{false, true, false}));
    QCOMPARE(fixture.Log,
             (QStringList{QStringLiteral("click jumper0"), QStringLiteral("click jumper1"),
                          QStringLiteral("click jumper0")}));
}

// RadioEnabled is on, yet jumper 0 stays closed beside jumper 1 and no change is logged: the rule
// needs a panel of exactly the base class.
void TestRadioPanel::derivedPanelHasNoRadioRule() {
    TDerivedPanel panel;
    panel.setRadioEnabled(true);
    TPanelFixture fixture(&panel);
    fixture.Jumpers[0]->setClosed(true);

    fixture.Jumpers[1]->Click();
    QCOMPARE(fixture.States(), (QList<bool>{true, true, false}));
    QCOMPARE(fixture.Log, QStringList{QStringLiteral("click jumper1")});
}

// Two jumpers can be closed together even with the rule on, and setClosed logs neither a click nor
// a change. The other tests depend on this when they set a starting state and then expect a log of
// clicks alone.
void TestRadioPanel::closedSetFromCodeAppliesNoRule() {
    TRadioPanel panel;
    panel.setRadioEnabled(true);
    TPanelFixture fixture(&panel);
    fixture.Jumpers[0]->setClosed(true);
    fixture.Jumpers[1]->setClosed(true);
    QCOMPARE(fixture.States(), (QList<bool>{true, true, false}));
    QVERIFY(fixture.Log.isEmpty());
}

void TestRadioPanel::paintsFaceInColour_data() {
    QTest::addColumn<TRadioPanel::TBevelCut>("bevel");
    QTest::addColumn<bool>("edgeIsFace");

    QTest::newRow("no bevel") << TRadioPanel::bvNone << true;
    QTest::newRow("raised bevel") << TRadioPanel::bvRaised << false;
}

void TestRadioPanel::paintsFaceInColour() {
    QFETCH(TRadioPanel::TBevelCut, bevel);
    QFETCH(bool, edgeIsFace);

    TRadioPanel panel;
    // The lowest byte is red, so this value means red 0x60, green 0x40, blue 0x20, the same colour
    // as face below.
    panel.setColor(0x00204060);
    panel.setBevelOuter(bevel);
    const QImage image = Paint(&panel);
    const QColor face(0x60, 0x40, 0x20);
    QCOMPARE(QColor(image.pixel(97, 50)), face);
    // One pixel in from the corner is face colour in both rows, so the raised bevel may be just
    // one pixel wide.
    QCOMPARE(QColor(image.pixel(1, 1)), face);
    QCOMPARE(QColor(image.pixel(0, 0)) == face, edgeIsFace);
    // The panel is 194 x 100, so this is its last pixel. With the top left corner it covers both
    // sides of the bevel.
    QCOMPARE(QColor(image.pixel(193, 99)) == face, edgeIsFace);
}

SETUP_TEST_MAIN(TestRadioPanel)
#include "tst_radiopanel.moc"
