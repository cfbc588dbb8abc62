/*
 * Tests how a board spot's title turns into its caption and its names, and when a spot may take a
 * radio panel that another spot already has. Most tests build a board in the shared member F, add
 * panels and spots, and compare what the spots report; a few work on loose spots without a board.
 * The panel tests with an expected refusal first link the spot to a panel of its own, so the
 * refusal shows as that link staying in place. Another test gives panels by name and checks the
 * links after the layout references are resolved.
 */
#include "BoardFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "TLayoutReferences.h"

#include <QLabel>

#include <functional>
#include <memory>

using namespace SetupEnums;

namespace {
// What happens to the board between a spot's first panel link and its next.
using TBoardChange = std::function<void(TBoardFixture&, TBoardHighlight* holder)>;
} // namespace

// Lets a TBoardChange travel through a QVariant, which the test table's column and QFETCH need.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TBoardChange)

class TestSpotTitles : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void TitleDerivesCaptionAndName_data();
    void TitleDerivesCaptionAndName();
    void MenuItemIsNamedAfterTheTitle_data();
    void MenuItemIsNamedAfterTheTitle();
    void WritingTheSameTitleChangesNothing();
    void PanelLinks_data();
    void PanelLinks();
    void PanelLinksAfterTheBoardChanged_data();
    void PanelLinksAfterTheBoardChanged();
    void SpotWithoutParentAcceptsAnyPanel();
    void LinkRadioPanelStoresWithoutTest();
    void LayoutLinksTheComponentFindChildFinds_data();
    void LayoutLinksTheComponentFindChildFinds();

private:
    std::unique_ptr<TBoardFixture> F;
};

// Qt Test calls this after each test function and, for data-driven ones, after each row, even when
// a failed check returned early. Resetting a null F is harmless, so tests without a board need
// nothing special.
void TestSpotTitles::cleanup() {
    F.reset();
}

// The caption loses its ampersands and nothing else. The name keeps only ASCII letters, digits and
// underscores, and drops digits until a letter or underscore has come: "8 &Filters (AC)" loses the
// 8, the blanks, the ampersand and the brackets, which leaves "FiltersAC".
void TestSpotTitles::TitleDerivesCaptionAndName_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ident");
    QTest::newRow("template filter spot")
        << QStringLiteral("Manual &Filter Selection") << QStringLiteral("Manual Filter Selection")
        << QStringLiteral("ManualFilterSelection");
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("leading digits and punctuation")
        << QStringLiteral("8 &Filters (AC)") << QStringLiteral("8 Filters (AC)")
        << QStringLiteral("FiltersAC");
    QTest::newRow("already an identifier")
        << QStringLiteral("Base_Address") << QStringLiteral("Base_Address")
        << QStringLiteral("Base_Address");
    QTest::newRow("doubled ampersand")
        << QStringLiteral("In && Out") << QStringLiteral("In  Out") << QStringLiteral("InOut");
    QTest::newRow("only ampersands") << QStringLiteral("&&&") << QString() << QString();
    // Digits cannot open the name, so without a letter or underscore nothing of it remains.
    QTest::newRow("no letter at all")
        << QStringLiteral("12 - 34") << QStringLiteral("12 - 34") << QString();
    QTest::newRow("leading underscore and digits")
        << QStringLiteral("_1st Gain") << QStringLiteral("_1st Gain") << QStringLiteral("_1stGain");
    QTest::newRow("non-ASCII letters dropped")
        << QStringLiteral("Über Maß") << QStringLiteral("Über Maß") << QStringLiteral("berMa");
}

void TestSpotTitles::TitleDerivesCaptionAndName() {
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, ident);
    QCOMPARE(TBoardHighlight::StripAmpersands(title), caption);
    QCOMPARE(TBoardHighlight::TitleToIdent(title), ident);
    TBoardHighlight spot;
    // An earlier title is set first, so that a row expecting an empty caption or name passes only
    // if the old values were really replaced.
    spot.setTitle(QStringLiteral("previous"));
    spot.setTitle(title);
    QCOMPARE(spot.Title(), title);
    QCOMPARE(spot.PopupCaption(), caption);
    QCOMPARE(spot.MenuItemName(), ident);
}

// The expected object name is the name derived from the title with "1" added: "8 &Filters (AC)"
// gives "FiltersAC" and then "FiltersAC1".
void TestSpotTitles::MenuItemIsNamedAfterTheTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("itemName");
    QTest::newRow("template filter spot")
        << QStringLiteral("Manual &Filter Selection") << QStringLiteral("ManualFilterSelection1");
    QTest::newRow("example with digits")
        << QStringLiteral("8 &Filters (AC)") << QStringLiteral("FiltersAC1");
    QTest::newRow("identifier") << QStringLiteral("Base_Address")
                                << QStringLiteral("Base_Address1");
}

void TestSpotTitles::MenuItemIsNamedAfterTheTitle() {
    QFETCH(QString, title);
    QFETCH(QString, itemName);
    F = std::make_unique<TBoardFixture>();
    TBoardHighlight* spot = F->AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), title);
    F->Show();
    QAction* item = spot->MenuItem();
    QVERIFY(item);
    // The item's text keeps the ampersand, which Qt reads as the mnemonic mark, while the popup
    // caption drops it.
    QCOMPARE(item->text(), title);
    QCOMPARE(item->objectName(), itemName);
}

void TestSpotTitles::WritingTheSameTitleChangesNothing() {
    F = std::make_unique<TBoardFixture>();
    TBoardHighlight* spot =
        F->AddSpot(QStringLiteral("Spot"), QRect(20, 20, 40, 40), QStringLiteral("&Range"));
    F->Show();
    // The mouse enters while the title is still "&Range"; the popup's window title must still show
    // that after the change.
    spot->CMMouseEnter(WParamFromPlatform);
    // Existing menu items and popups keep the captions they were made with.
    spot->setTitle(QStringLiteral("&Gain"));
    QCOMPARE(spot->Popup()->windowTitle(), QStringLiteral("Range"));
    QCOMPARE(spot->PopupCaption(), QStringLiteral("Gain"));
    // Recording starts after the title has changed once, so it covers only the second write of
    // "&Gain".
    TMessageBoxRecorder boxes;
    spot->setTitle(QStringLiteral("&Gain"));
    QCOMPARE(spot->MenuItemName(), QStringLiteral("Gain"));
    QVERIFY(boxes.Requests().isEmpty());
}

// Each row gives a panel to a spot titled "Range" (htSettings) while a holder already has it.
void TestSpotTitles::PanelLinks_data() {
    // A held panel is shared only between spots whose title and type both match. Titles are
    // compared as written, so "&Range" and "Range" differ although they give the same caption.
    QTest::addColumn<QString>("holderTitle");
    QTest::addColumn<THighlightType>("holderType");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sibling holds it") << QStringLiteral("Range") << htSettings << true;
    QTest::newRow("other title") << QStringLiteral("Gain") << htSettings << false;
    QTest::newRow("title differs in case") << QStringLiteral("range") << htSettings << false;
    QTest::newRow("title differs in ampersand") << QStringLiteral("&Range") << htSettings << false;
    QTest::newRow("other type") << QStringLiteral("Range") << htCalibration << false;
}

void TestSpotTitles::PanelLinks() {
    QFETCH(QString, holderTitle);
    QFETCH(THighlightType, holderType);
    QFETCH(bool, accepted);
    F = std::make_unique<TBoardFixture>();
    TRadioPanel* shared = F->AddPanel(QStringLiteral("SharedPanel"), QRect(0, 0, 100, 50));
    TRadioPanel* own = F->AddPanel(QStringLiteral("OwnPanel"), QRect(0, 60, 100, 50));
    TBoardHighlight* holder =
        F->AddSpot(QStringLiteral("Holder"), QRect(10, 10, 30, 30), holderTitle, holderType);
    holder->setRadioPanel(shared);
    TBoardHighlight* spot =
        F->AddSpot(QStringLiteral("Spot"), QRect(60, 10, 30, 30), QStringLiteral("Range"));
    // With this link in place, a refusal can be told from a cleared link: the spot must still have
    // its own panel, not null.
    spot->setRadioPanel(own);
    QCOMPARE(spot->RadioPanel(), own);

    TMessageBoxRecorder boxes;
    spot->setRadioPanel(shared);
    QCOMPARE(spot->RadioPanel(), accepted ? shared : own);
    // Whether the second spot is accepted or refused, the holder does not lose the panel.
    QCOMPARE(holder->RadioPanel(), shared);
    // At run time the refusal is silent, and an acceptance asks nothing.
    QVERIFY(boxes.Requests().isEmpty());

    // Giving it none is always accepted; the same value again changes nothing.
    spot->setRadioPanel(nullptr);
    QCOMPARE(spot->RadioPanel(), static_cast<TRadioPanel*>(nullptr));
    spot->setRadioPanel(own);
    spot->setRadioPanel(own);
    QCOMPARE(spot->RadioPanel(), own);
    QVERIFY(boxes.Requests().isEmpty());
}

// A spot titled "Range" first links a panel of its own, then is given SharedPanel; the holder,
// titled "Gain", starts without a panel.
void TestSpotTitles::PanelLinksAfterTheBoardChanged_data() {
    QTest::addColumn<TBoardChange>("change");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("nobody holds it")
        << TBoardChange([](TBoardFixture&, TBoardHighlight*) {}) << true;
    QTest::newRow("holder linked it since")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               // The change is not handed the panel, so it looks it up; the name must match the
               // one given in the test body.
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
           })
        << false;
    QTest::newRow("holder linked it without the test since")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               // LinkRadioPanel() skips the test when the link is made, but the link still counts
               // as a hold when another spot asks later.
               holder->LinkRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
           })
        << false;
    QTest::newRow("holder linked it, then another")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
               holder->setRadioPanel(f.AddPanel(QStringLiteral("Third"), QRect(0, 120, 100, 50)));
           })
        << true;
    QTest::newRow("holder linked it, then none")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
               holder->setRadioPanel(static_cast<TRadioPanel*>(nullptr));
           })
        << true;
    QTest::newRow("holder linked it and joined the group")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
               // The title that counts is the one at the time of the request: the holder linked
               // the panel as "Gain" but is "Range" by then, like the spot, so the two may share.
               holder->setTitle(QStringLiteral("Range"));
           })
        << true;
    QTest::newRow("holder linked it and went off the board")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
               // The holder still exists, but under the client it no longer counts among the spots
               // of the board.
               holder->setParent(f.Client);
           })
        << true;
    QTest::newRow("holder linked it and was deleted")
        << TBoardChange([](TBoardFixture& f, TBoardHighlight* holder) {
               holder->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
               // The test body must not use its holder pointer after running a change, since this
               // row leaves it dangling.
               delete holder;
           })
        << true;
    QTest::newRow("a new spot holds it") << TBoardChange([](TBoardFixture& f, TBoardHighlight*) {
        // This spot does not exist at the first link, so only a fresh look at the board can find
        // it.
        f.AddSpot(QStringLiteral("New"), QRect(100, 60, 30, 30), QStringLiteral("Offset"))
            ->setRadioPanel(f.Client->findChild<TRadioPanel*>(QStringLiteral("Shared")));
    }) << false;
}

void TestSpotTitles::PanelLinksAfterTheBoardChanged() {
    QFETCH(TBoardChange, change);
    QFETCH(bool, accepted);
    F = std::make_unique<TBoardFixture>();
    TRadioPanel* shared = F->AddPanel(QStringLiteral("Shared"), QRect(0, 0, 100, 50));
    TRadioPanel* own = F->AddPanel(QStringLiteral("Own"), QRect(0, 60, 100, 50));
    TBoardHighlight* holder =
        F->AddSpot(QStringLiteral("Holder"), QRect(10, 10, 30, 30), QStringLiteral("Gain"));
    TBoardHighlight* spot =
        F->AddSpot(QStringLiteral("Spot"), QRect(60, 10, 30, 30), QStringLiteral("Range"));
    // This link has to come before the change. Whatever was worked out about the board's holders
    // here can be outdated by the second link, which must be judged on the board as it is then.
    spot->setRadioPanel(own);
    QCOMPARE(spot->RadioPanel(), own);

    change(*F, holder);
    spot->setRadioPanel(shared);
    QCOMPARE(spot->RadioPanel(), accepted ? shared : own);
}

// A layout's link names a component of the form; the one linked is the one findChild() finds
// from the form: the shallower of two panels, and a panel rather than another component.
void TestSpotTitles::LayoutLinksTheComponentFindChildFinds_data() {
    QTest::addColumn<bool>("deepPanel");
    QTest::addColumn<bool>("shallowPanel");
    QTest::addColumn<bool>("shallowLabel");
    QTest::newRow("a deep panel made first and a shallow one") << true << true << false;
    QTest::newRow("a deep panel and a shallow label") << true << false << true;
    QTest::newRow("a shallow panel alone") << false << true << false;
    // No panel has the name, so the expected link is null and a warning is expected for each spot.
    QTest::newRow("only a label") << false << false << true;
}

void TestSpotTitles::LayoutLinksTheComponentFindChildFinds() {
    QFETCH(bool, deepPanel);
    QFETCH(bool, shallowPanel);
    QFETCH(bool, shallowLabel);
    F = std::make_unique<TBoardFixture>();
    // Made before the other children, so the deep panel comes first in creation order; a search
    // that took the first match by age would pick it over the shallow one.
    auto* container = new QWidget(F->Client);
    if (deepPanel)
        (new TRadioPanel(new QWidget(container)))->setObjectName(QStringLiteral("Named"));
    if (shallowPanel)
        F->AddPanel(QStringLiteral("Named"), QRect(0, 0, 100, 50));
    if (shallowLabel)
        (new QLabel(F->Client))->setObjectName(QStringLiteral("Named"));
    // The three spots have the same title and type, so the sharing rule lets them link one panel.
    // They are given only its name here, and the links are checked after Resolve().
    for (int i = 0; i < 3; ++i)
        F->AddSpot(QStringLiteral("Spot%1").arg(i), QRect(10 + 40 * i, 10, 30, 30),
                   QStringLiteral("Range"))
            ->setRadioPanel(QStringLiteral("Named"));

    auto* expected = F->Window.findChild<TRadioPanel*>(QStringLiteral("Named"));
    // Every spot is told of a name that names no panel.
    for (int i = 0; !expected && i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Spot%1\\.RadioPanel").arg(i)));
    // The expected warnings have to be announced before this call. Qt Test also fails a test when
    // an announced message never arrives, hence the loop above runs only if no panel was found.
    TLayoutReferences::Resolve(&F->Window);
    for (TBoardHighlight* spot : F->Board->findChildren<TBoardHighlight*>())
        QCOMPARE(spot->RadioPanel(), expected);
}

// The titles differ, which on a common board would mean a refusal. Neither spot has a parent
// through which the other could be found, so the link goes through.
void TestSpotTitles::SpotWithoutParentAcceptsAnyPanel() {
    TRadioPanel panel;
    TBoardHighlight holder;
    holder.setTitle(QStringLiteral("One"));
    holder.setRadioPanel(&panel);
    TBoardHighlight loose;
    loose.setTitle(QStringLiteral("Two"));
    loose.setRadioPanel(&panel);
    QCOMPARE(loose.RadioPanel(), &panel);
}

void TestSpotTitles::LinkRadioPanelStoresWithoutTest() {
    F = std::make_unique<TBoardFixture>();
    TRadioPanel* shared = F->AddPanel(QStringLiteral("SharedPanel"), QRect(0, 0, 100, 50));
    TBoardHighlight* holder =
        F->AddSpot(QStringLiteral("Holder"), QRect(10, 10, 30, 30), QStringLiteral("Gain"));
    holder->setRadioPanel(shared);
    TBoardHighlight* spot =
        F->AddSpot(QStringLiteral("Spot"), QRect(60, 10, 30, 30), QStringLiteral("Range"));
    // The holder is "Gain" and this spot "Range", a pairing that setRadioPanel() refuses, yet here
    // the panel is stored.
    spot->LinkRadioPanel(shared);
    QCOMPARE(spot->RadioPanel(), shared);
}

SETUP_TEST_MAIN(TestSpotTitles)
#include "tst_spottitles.moc"
