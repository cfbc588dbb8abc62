// The group a spot belongs to, which the board keeps between hovers: after any change of the
// board's spots it must be what a walk over the board's controls finds, in their child order.
#include "BoardFixture.h"
#include "TestMain.h"

#include <functional>
#include <memory>

using namespace SetupEnums;

namespace {

using TChange = std::function<void(TBoardFixture&, const QList<TBoardHighlight*>&)>;

// The group by its definition: the board's controls (no windows) that are spots with the same
// Title and HighlightType, in child order.
QList<TBoardHighlight*> WalkedGroup(const TBoardHighlight* spot) {
    // The walk asks the spot's present parent, so a spot moved to another parent is compared with
    // its new siblings. A spot turned into a window keeps its place among the children and is left
    // out only by the isWindow() test, so its own walk does not contain it.
    QList<TBoardHighlight*> members;
    for (QObject* child : spot->parentWidget()->children()) {
        auto* other = qobject_cast<TBoardHighlight*>(child);
        if (other && !other->isWindow() && other->Title() == spot->Title() &&
            other->HighlightType() == spot->HighlightType())
            members.append(other);
    }
    return members;
}

// Names instead of pointers let a failed QCOMPARE print which spots differ, and in which position,
// since the order counts too.
QStringList Names(const QList<TBoardHighlight*>& spots) {
    QStringList names;
    for (const TBoardHighlight* spot : spots)
        names.append(spot->objectName());
    return names;
}

} // namespace

Q_DECLARE_METATYPE(TChange)

class TestSpotGroups : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void GroupFollowsTheBoard_data();
    void GroupFollowsTheBoard();
    void ActivationRaisesEachMemberOnce();

private:
    std::unique_ptr<TBoardFixture> F;
};

// Qt Test calls this after each test function and each data row, also when a failed check has
// returned early, so no fixture lives on into the next row.
void TestSpotGroups::cleanup() {
    F.reset();
}

// Spots 0, 2 and 4 are "Gain" (htSettings), 1 and 3 "Range" (htSettings), 5 "Gain" (htOptions).
void TestSpotGroups::GroupFollowsTheBoard_data() {
    QTest::addColumn<TChange>("change");
    QTest::newRow("nothing") << TChange([](TBoardFixture&, const QList<TBoardHighlight*>&) {});
    QTest::newRow("retitled into a group")
        << TChange([](TBoardFixture&, const QList<TBoardHighlight*>& s) {
               // The larger group becomes 0, 1, 2, 4 and "Range" keeps only 3, so two groups
               // change at once.
               s[1]->setTitle(QStringLiteral("Gain"));
           });
    QTest::newRow("retitled out of a group")
        << TChange([](TBoardFixture&, const QList<TBoardHighlight*>& s) {
               s[2]->setTitle(QStringLiteral("Other"));
           });
    QTest::newRow("kind changed into a group")
        << TChange([](TBoardFixture&, const QList<TBoardHighlight*>& s) {
               // Spot 5 already has the title; the type alone kept it apart, and now the group is
               // 0, 2, 4, 5.
               s[5]->setHighlightType(htSettings);
           });
    QTest::newRow("spot added") << TChange([](TBoardFixture& f, const QList<TBoardHighlight*>&) {
        f.AddSpot(QStringLiteral("Added"), QRect(300, 300, 20, 20), QStringLiteral("Gain"));
    });
    QTest::newRow("spot deleted") << TChange(
        [](TBoardFixture&, const QList<TBoardHighlight*>& s) { delete s[2]; });
    // Raising moves the spot to the end of the board's children: the members stay the same but
    // their order becomes 2, 4, 0.
    QTest::newRow("first member raised")
        << TChange([](TBoardFixture&, const QList<TBoardHighlight*>& s) { s[0]->raise(); });
    QTest::newRow("last member lowered")
        << TChange([](TBoardFixture&, const QList<TBoardHighlight*>& s) { s[4]->lower(); });
    // Spot 4 goes directly before spot 2 among the children, which gives 0, 4, 2.
    QTest::newRow("member stacked under another") << TChange(
        [](TBoardFixture&, const QList<TBoardHighlight*>& s) { s[4]->stackUnder(s[2]); });
    // The spot remains a child object of its parent but is no control any more, so the group
    // shrinks to 0 and 4.
    QTest::newRow("member made a window") << TChange(
        [](TBoardFixture&, const QList<TBoardHighlight*>& s) { s[2]->setWindowFlags(Qt::Window); });
    QTest::newRow("member moved off the board") << TChange(
        [](TBoardFixture& f, const QList<TBoardHighlight*>& s) { s[2]->setParent(f.Client); });
    QTest::newRow("member moved onto the board again")
        << TChange([](TBoardFixture& f, const QList<TBoardHighlight*>& s) {
               // Leaving and coming back ends with the same members, but the spot returns as the
               // last child: 2, 4, 0.
               s[0]->setParent(f.Client);
               s[0]->setParent(f.Board);
           });
}

void TestSpotGroups::GroupFollowsTheBoard() {
    QFETCH(TChange, change);
    F = std::make_unique<TBoardFixture>();
    QList<TBoardHighlight*> spots;
    for (int i = 0; i < 6; ++i) {
        const QString title =
            i % 2 == 0 || i == 5 ? QStringLiteral("Gain") : QStringLiteral("Range");
        spots.append(F->AddSpot(QStringLiteral("Spot%1").arg(i), QRect(10 + 50 * i, 10, 40, 40),
                                title, i == 5 ? htOptions : htSettings));
    }
    // Asked before the change, as a hover asks.
    for (TBoardHighlight* spot : spots)
        QCOMPARE(Names(spot->Group()), Names(WalkedGroup(spot)));

    change(*F, spots);

    // The spots are looked up afresh, because the list may now hold a deleted spot and lacks an
    // added one.
    for (TBoardHighlight* spot : F->Board->findChildren<TBoardHighlight*>()) {
        const QStringList walked = Names(WalkedGroup(spot));
        QCOMPARE(Names(spot->Group()), walked);
        // A walk that wrongly found nothing would match an empty group, so each spot that is still
        // a control must also find itself.
        if (!spot->isWindow())
            QVERIFY(walked.contains(spot->objectName()));
    }
}

void TestSpotGroups::ActivationRaisesEachMemberOnce() {
    F = std::make_unique<TBoardFixture>();
    QList<TBoardHighlight*> spots;
    for (int i = 0; i < 5; ++i)
        spots.append(F->AddSpot(QStringLiteral("Spot%1").arg(i), QRect(10 + 50 * i, 10, 40, 40),
                                i == 2 ? QStringLiteral("Alone") : QStringLiteral("Gain")));
    QCOMPARE(spots[3]->Group().size(), 4);
    // The group was asked for just above, so the raises below happen while the board already holds
    // an answer.
    spots[3]->SetActiveState(true, true);
    // The spot itself first, then the other members in the order they stood: each raise put it
    // at the end of the board's children.
    QStringList order;
    for (QObject* child : F->Board->children()) {
        if (auto* spot = qobject_cast<TBoardHighlight*>(child))
            order.append(spot->objectName());
    }
    // From 0 1 2 3 4, raising 3, 0, 1 and 4 in turn gives 2 3 0 1 4. Spot2 belongs to another
    // group and comes first only because the others moved past it.
    QCOMPARE(order,
             QStringList({QStringLiteral("Spot2"), QStringLiteral("Spot3"), QStringLiteral("Spot0"),
                          QStringLiteral("Spot1"), QStringLiteral("Spot4")}));
    for (TBoardHighlight* spot : spots)
        QCOMPARE(spot->Active(), spot != spots[2]);
    // The raises changed the child order, so the group must now read 3, 0, 1, 4 and not the order
    // it had before.
    QCOMPARE(Names(spots[0]->Group()), Names(WalkedGroup(spots[0])));
}

SETUP_TEST_MAIN(TestSpotGroups)
#include "tst_spotgroups.moc"
