/*
 * Checks how the spots of a board fill the main menu and how menu items, check marks and popups
 * keep in step. Most tests build a board fixture, let its spots paint, since painting is what sets
 * up their items, and then trigger items or press the popup's Previous and Next buttons. The
 * results are read back as captions, object names, marks and open popups. Fixtures and forms are
 * locals of their test, because the check after each test fails on any top-level window left
 * behind.
 */
#include "BoardFixture.h"
#include "SetupCtrls.h"
#include "TMenuItemClick.h"
#include "TSpotMenuItem.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

using namespace SetupEnums;

namespace {
// Captions are compared whole, ampersand included, and the first match wins. A missing menu gives
// null just as a missing item does, so the caller has to check the result.
QAction* Item(QMenuBar* bar, const QString& menuCaption, const QString& caption) {
    QMenu* menu = TopMenu(bar, menuCaption);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// False both for a spot that has no popup and for one whose popup exists but is hidden.
bool IsOpen(const TBoardHighlight* spot) {
    return spot->Popup() && spot->Popup()->isVisible();
}

void PressPopupButton(TBoardHighlight* spot, const char* name) {
    // The spot must have a popup already. A failed QVERIFY in here leaves only this helper, so the
    // test itself runs on and its later checks fail as well.
    auto* button = spot->Popup()->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY(button);
    // click() runs the button's handlers before it returns, so a caller can check the outcome on
    // the next line.
    button->click();
}

// Adds a spot to a fixture that is already on screen and paints it at once, so the spots set
// up their menus in exactly the order they are added.
TBoardHighlight* AddPaintedSpot(TBoardFixture& fixture, const QString& name, const QString& title,
                                THighlightType type, int slot = 0) {
    // Each slot lies 40 pixels further down and to the right, so the 30 pixel squares do not
    // overlap: slot 0 starts at 10, slot 1 at 50.
    TBoardHighlight* spot =
        fixture.AddSpot(name, QRect(10 + 40 * slot, 10 + 40 * slot, 30, 30), title, type);
    // Qt keeps a widget that is added to a visible parent hidden until it is shown, and a hidden
    // widget is not painted.
    spot->show();
    // repaint() paints before it returns, whereas update() would leave it to the event loop, which
    // could join several spots in one pass and lose the order of the calls.
    spot->repaint();
    return spot;
}

// The ampersand that marks the access key is part of the caption, and lookups compare it too.
const QString SettingsMenu = QStringLiteral("&Settings");
const QString CalibrationMenu = QStringLiteral("&Calibration");
const QString OptionsMenu = QStringLiteral("&Options");
} // namespace

class TestSpotMenus : public QObject {
    Q_OBJECT

private slots:
    // Every window of a test goes with it: the group test of a popup scans all top-level windows.
    void cleanup() {
        // Class name and title are gathered as text so that the failure message tells which
        // windows were left.
        QStringList left;
        for (const QWidget* window : QApplication::topLevelWidgets())
            left.append(QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') +
                        window->windowTitle());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String(", "))));
    }

    void templateBarAfterStartUp() {
        TMainForm form;
        // Taken off before the wait below runs the event loop, so no idle handler acts during the
        // test.
        TApplication::Instance()->setOnIdle(nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.repaint();
        QVERIFY(form.FilterHighlight->SetUpDone());
        QVERIFY(form.BoardHighlight1->SetUpDone());

        QCOMPARE(Captions(form.MainMenu1->actions()),
                 (QStringList{"&File", "&Settings", "&Options", "&Help"}));
        QMenu* settings = TopMenu(form.MainMenu1, SettingsMenu);
        QMenu* options = TopMenu(form.MainMenu1, OptionsMenu);
        // Options must stand in the bar although it has no item; an empty type menu is an expected
        // state.
        QCOMPARE(Captions(settings->actions()), QStringList{"Manual &Filter Selection"});
        QVERIFY(options->actions().isEmpty());
        QCOMPARE(settings->objectName(), QStringLiteral("Settings1"));
        QCOMPARE(options->objectName(), QStringLiteral("Options1"));

        QAction* item = settings->actions().first();
        // The object name is the caption without ampersand and spaces, followed by a number that
        // makes it unique.
        QCOMPARE(item->objectName(), QStringLiteral("ManualFilterSelection1"));
        // The form owns the item, not the menu that shows it.
        QCOMPARE(item->parent(), &form);
        QVERIFY(!item->isChecked());
        auto* spotItem = qobject_cast<TSpotMenuItem*>(item);
        QVERIFY(spotItem);
        // The link is checked from both ends: the item knows its spot, and the spot finds the
        // item.
        QCOMPARE(spotItem->BoundSpot(), form.FilterHighlight);
        QCOMPARE(form.FilterHighlight->MenuItem(), item);

        // A later paint adds nothing.
        form.repaint();
        QCOMPARE(form.MainMenu1->actions().size(), 4);
        QCOMPARE(settings->actions().size(), 1);

        // Choosing the item toggles the popup: the first trigger opens and marks it, the second
        // closes it and takes the mark away.
        item->trigger();
        QVERIFY(IsOpen(form.FilterHighlight));
        // The popup shows the form's own panel, not a copy: window() returns the top-level
        // ancestor, which is now the popup.
        QCOMPARE(form.FilterPanel->window(), form.FilterHighlight->Popup());
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!IsOpen(form.FilterHighlight));
        QVERIFY(!item->isChecked());
    }

    void typeMenusStandInOrder_data() {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("withHelp");
        QList<int> order{htSettings, htCalibration, htOptions};
        // next_permutation() returns false once it wraps round to sorted order, so starting
        // anywhere else would skip orders. Sorted first, the three types give 6 orders, and with
        // and without Help that makes 12 rows.
        std::sort(order.begin(), order.end());
        do {
            QStringList names;
            // mid(1) cuts the leading ampersand, so a row reads like "Settings-Options-Calibration
            // before Help".
            for (int type : order)
                names.append(TBoardHighlight::MenuCaptionOf(THighlightType(type)).mid(1));
            const QString row = names.join(QLatin1Char('-'));
            QTest::newRow(qPrintable(row + QStringLiteral(" before Help"))) << order << true;
            QTest::newRow(qPrintable(row + QStringLiteral(" without Help"))) << order << false;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    void typeMenusStandInOrder() {
        QFETCH(QList<int>, order);
        QFETCH(bool, withHelp);
        TBoardFixture fixture;
        // Without Help only File is left, so the type menus have no later menu to stand in front
        // of.
        if (!withHelp)
            fixture.Menu->removeAction(
                TopMenu(fixture.Menu, QStringLiteral("&Help"))->menuAction());
        fixture.Show();
        for (int i = 0; i < order.size(); ++i) {
            TBoardHighlight* spot =
                AddPaintedSpot(fixture, QStringLiteral("Spot%1").arg(i),
                               QStringLiteral("Spot &%1").arg(i), THighlightType(order[i]), i);
            QVERIFY(spot->SetUpDone());
        }
        // The expectation does not depend on the row's order: painting Options first and Settings
        // last must still give Settings, Calibration, Options, each between File and Help.
        QStringList expected{"&File", "&Settings", "&Calibration", "&Options"};
        if (withHelp)
            expected.append(QStringLiteral("&Help"));
        QCOMPARE(Captions(fixture.Menu->actions()), expected);
        for (int i = 0; i < order.size(); ++i) {
            const QString caption = TBoardHighlight::MenuCaptionOf(THighlightType(order[i]));
            // Each menu holds exactly the one spot of its type, so a menu inserted in the right
            // place but filled by the wrong spot is noticed too.
            QCOMPARE(Captions(TopMenu(fixture.Menu, caption)->actions()),
                     QStringList{QStringLiteral("Spot &%1").arg(i)});
        }
    }

    void storedOptionsMenuIsUsedAndStepsOntoItsItems() {
        TBoardFixture fixture;
        // Built before the fixture is shown, so the menu is already in the bar when the spots set
        // up.
        auto* stored = new QMenu(OptionsMenu, &fixture.Window);
        stored->setObjectName(QStringLiteral("Options1"));
        QAction* first = stored->addAction(QStringLiteral("Stored &A"));
        QAction* second = stored->addAction(QStringLiteral("Stored &B"));
        // A checkable item of the layout: stepping onto it must not toggle it.
        second->setCheckable(true);
        second->setChecked(true);
        int firstRuns = 0;
        int secondRuns = 0;
        QList<QObject*> senders;
        // The handler receives the Sender as an argument; the list records in whose name each run
        // happened.
        TMenuItemClick::Bind(first, [&firstRuns, &senders](QObject* sender) {
            ++firstRuns;
            senders.append(sender);
        });
        TMenuItemClick::Bind(second, [&secondRuns, &senders](QObject* sender) {
            ++secondRuns;
            senders.append(sender);
        });
        // Help is the last action of the bar, so the menu goes between File and Help.
        fixture.Menu->insertMenu(fixture.Menu->actions().last(), stored);
        fixture.Show();
        TBoardHighlight* x = AddPaintedSpot(fixture, "X", "Spot &X", htOptions, 0);
        TBoardHighlight* y = AddPaintedSpot(fixture, "Y", "Spot &Y", htOptions, 1);

        // One Options menu only: the spots joined the stored one, with their items after those it
        // had.
        QCOMPARE(Captions(fixture.Menu->actions()), (QStringList{"&File", "&Options", "&Help"}));
        QCOMPARE(Captions(stored->actions()),
                 (QStringList{"Stored &A", "Stored &B", "Spot &X", "Spot &Y"}));
        QCOMPARE(x->MenuItem()->objectName(), QStringLiteral("SpotX1"));

        y->MenuItemClick(y);
        QVERIFY(IsOpen(y));
        // Y is the last of the four items, so Next wraps round to the first, "Stored &A", and runs
        // its handler.
        PressPopupButton(y, "NextButton");
        QVERIFY(!IsOpen(y));
        QCOMPARE(firstRuns, 1);
        QCOMPARE(secondRuns, 0);

        x->MenuItemClick(x);
        // X is the third item, so Previous lands on "Stored &B". Unlike a spot's item, a stored
        // item opens no popup, so X is simply closed.
        PressPopupButton(x, "PreviousButton");
        QVERIFY(!IsOpen(x));
        QCOMPARE(firstRuns, 1);
        QCOMPARE(secondRuns, 1);
        // Each ran in the name of the spot that stepped, not of the item.
        QCOMPARE(senders, (QList<QObject*>{y, x}));
        // trigger() would have flipped this checkable item to unchecked; the step has to run the
        // handler without it.
        QVERIFY(second->isChecked());
        // Chosen by the user, the item itself is the Sender.
        first->trigger();
        QCOMPARE(senders.last(), first);
    }

    // A layout's top-level item with the caption but no menu of its own is the type menu all the
    // same: no second one is made beside it.
    void plainTopLevelItemTakesTheSpotsItems() {
        TBoardFixture fixture;
        auto* plain = new QAction(OptionsMenu, &fixture.Window);
        // A bare action in the bar has no menu until a spot of its type sets up.
        fixture.Menu->insertAction(fixture.Menu->actions().last(), plain);
        fixture.Show();
        TBoardHighlight* x = AddPaintedSpot(fixture, "X", "Spot &X", htOptions, 0);
        QCOMPARE(Captions(fixture.Menu->actions()), (QStringList{"&File", "&Options", "&Help"}));
        // The spot gives the existing action a menu of its own and puts its item there.
        QVERIFY(plain->menu());
        QCOMPARE(Captions(plain->menu()->actions()), QStringList{"Spot &X"});
        x->MenuItemClick(x);
        QVERIFY(x->MenuItem()->isChecked());
    }

    // Two top-level menus with the type's caption: the spots' items go to the first, and the
    // check mark, Previous and Next find the item of the current title in either, the first
    // menu first.
    void everyMenuWithTheCaptionIsLookedThrough() {
        TBoardFixture fixture;
        auto* plain = new QMenu(SettingsMenu, &fixture.Window);
        auto* stored = new QMenu(SettingsMenu, &fixture.Window);
        QAction* storedItem = stored->addAction(QStringLiteral("Stored &Z"));
        QAction* other = stored->addAction(QStringLiteral("Stored &W"));
        QList<QObject*> senders;
        TMenuItemClick::Bind(other, [&senders](QObject* sender) { senders.append(sender); });
        // Both are inserted before Help, so the bar reads File, Settings (plain), Settings
        // (stored), Help, and the plain one is the first match.
        fixture.Menu->insertMenu(fixture.Menu->actions().last(), plain);
        fixture.Menu->insertMenu(fixture.Menu->actions().last(), stored);
        fixture.Show();
        TBoardHighlight* x = AddPaintedSpot(fixture, "X", "Spot &X", htSettings, 0);
        AddPaintedSpot(fixture, "Y", "Spot &Y", htSettings, 1);
        QCOMPARE(Captions(plain->actions()), (QStringList{"Spot &X", "Spot &Y"}));
        QCOMPARE(Captions(stored->actions()), (QStringList{"Stored &Z", "Stored &W"}));

        // Renamed after set-up to a title only the second menu holds.
        x->setTitle(QStringLiteral("Stored &Z"));
        // The item is looked up by the title of the moment, not remembered from set-up, when the
        // title was "Spot &X" and the item stood in the other menu.
        QCOMPARE(x->MenuItem(), storedItem);
        x->MenuItemClick(x);
        QVERIFY(IsOpen(x));
        QVERIFY(storedItem->isChecked());
        // Next steps within the menu that holds the item, in the spot's name.
        PressPopupButton(x, "NextButton");
        // From "Stored &Z" the next item is "Stored &W", whose handler only notes the sender.
        // Nothing new opens, while X closes and its mark goes.
        QVERIFY(!IsOpen(x));
        QCOMPARE(senders, QList<QObject*>{x});
        QVERIFY(!storedItem->isChecked());
    }

    // A separator has an empty caption in Qt; an untitled spot must not take it for its item.
    void separatorIsNoItemOfAnUntitledSpot() {
        TBoardFixture fixture;
        auto* stored = new QMenu(CalibrationMenu, &fixture.Window);
        QAction* first = stored->addAction(QStringLiteral("Stored &A"));
        stored->addSeparator();
        QAction* second = stored->addAction(QStringLiteral("Stored &B"));
        int runs = 0;
        // Connected to triggered itself, so being chosen in the ordinary way would be counted
        // here.
        connect(first, &QAction::triggered, this, [&runs] { ++runs; });
        connect(second, &QAction::triggered, this, [&runs] { ++runs; });
        fixture.Menu->insertMenu(fixture.Menu->actions().last(), stored);
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Untitled", QString(), htCalibration);
        QVERIFY(!spot->MenuItem());
        // The two items and the separator; the untitled spot added nothing.
        QCOMPARE(stored->actions().size(), 3);

        // Entering with the mouse opens the popup and the click pins it, which is the way to open
        // one without a menu item.
        spot->CMMouseEnter(0);
        spot->Click();
        QVERIFY(IsOpen(spot));
        // Had the separator been taken for the spot's item, Next would run "Stored &B" and
        // Previous "Stored &A". Without an item there is nowhere to step from, so the popup stays
        // open for the second button as well.
        for (const char* button : {"NextButton", "PreviousButton"}) {
            PressPopupButton(spot, button);
            QVERIFY2(IsOpen(spot), button);
        }
        QCOMPARE(runs, 0);
        QVERIFY(!first->isChecked() && !second->isChecked());
    }

    void equalTitleInTwoTypesMakesTwoItems() {
        TBoardFixture fixture;
        fixture.Show();
        const QString title = QStringLiteral("Manual &Filter Selection");
        TBoardHighlight* settings = AddPaintedSpot(fixture, "A", title, htSettings, 0);
        TBoardHighlight* options = AddPaintedSpot(fixture, "B", title, htOptions, 1);
        // Looked up by menu and caption, so each item is shown to stand in the menu of its own
        // type.
        QAction* first = Item(fixture.Menu, SettingsMenu, title);
        QAction* second = Item(fixture.Menu, OptionsMenu, title);
        QVERIFY(first && second && first != second);
        QCOMPARE(first->objectName(), QStringLiteral("ManualFilterSelection1"));
        // Object names are unique across both menus, so the second item with this title gets the
        // next number although its menu holds no other.
        QCOMPARE(second->objectName(), QStringLiteral("ManualFilterSelection2"));
        QCOMPARE(qobject_cast<TSpotMenuItem*>(first)->BoundSpot(), settings);
        QCOMPARE(qobject_cast<TSpotMenuItem*>(second)->BoundSpot(), options);

        // They are different groups: pinning one marks only its own item.
        second->trigger();
        QVERIFY(IsOpen(options));
        QVERIFY(second->isChecked());
        QVERIFY(!first->isChecked());
        QVERIFY(!IsOpen(settings));
    }

    void equalTitleAndTypeShareOneItem() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* bound = AddPaintedSpot(fixture, "A", "&Shared", htSettings, 0);
        TBoardHighlight* other = AddPaintedSpot(fixture, "B", "&Shared", htSettings, 1);
        QMenu* menu = TopMenu(fixture.Menu, SettingsMenu);
        QCOMPARE(menu->actions().size(), 1);
        QAction* item = menu->actions().first();
        // The spot that painted first made the item and stays bound to it; the second found it and
        // added none.
        QCOMPARE(qobject_cast<TSpotMenuItem*>(item)->BoundSpot(), bound);

        // The other member opens and pins the group's popup; the one item gets the mark.
        other->CMMouseEnter(0);
        other->Click();
        QVERIFY(IsOpen(other));
        QVERIFY(!bound->Popup());
        QVERIFY(item->isChecked());

        // The bound spot has no popup, yet choosing the marked item closes the group's one.
        item->trigger();
        // The click has to reach the whole group. Looking only at the bound spot, which has no
        // popup, would open a second one.
        QVERIFY(!IsOpen(other));
        QVERIFY(!item->isChecked());
    }

    void previousAndNextWrapAround_data() {
        // Positions in a menu of three items, 0 to 2: going back from 0 leads to 2, and going on
        // from 2 leads to 0.
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("to");
        QTest::newRow("Previous on first") << 0 << QByteArray("PreviousButton") << 2;
        QTest::newRow("Next on last") << 2 << QByteArray("NextButton") << 0;
        QTest::newRow("Next in middle") << 1 << QByteArray("NextButton") << 2;
        QTest::newRow("Previous in middle") << 1 << QByteArray("PreviousButton") << 0;
    }
    void previousAndNextWrapAround() {
        QFETCH(int, from);
        QFETCH(QByteArray, button);
        QFETCH(int, to);
        TBoardFixture fixture;
        fixture.Show();
        QList<TBoardHighlight*> spots;
        for (int i = 0; i < 3; ++i)
            spots.append(AddPaintedSpot(fixture, QStringLiteral("S%1").arg(i),
                                        QStringLiteral("Stop &%1").arg(i), htCalibration, i));
        // Triggering the item opens the start popup pinned, so its buttons can be pressed.
        spots[from]->MenuItem()->trigger();
        QVERIFY(IsOpen(spots[from]));
        QVERIFY(spots[from]->MenuItem()->isChecked());

        PressPopupButton(spots[from], button.constData());
        for (int i = 0; i < 3; ++i) {
            // Checked for all three spots, so a start popup left open or a mark on the wrong item
            // fails as well.
            QCOMPARE(IsOpen(spots[i]), i == to);
            QCOMPARE(spots[i]->MenuItem()->isChecked(), i == to);
        }
        // A popup reached by stepping is pinned like one chosen from the menu, not merely hovered.
        QVERIFY(spots[to]->Pinned());
    }

    void stepOntoPinnedNeighbourKeepsItOpen() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* first = AddPaintedSpot(fixture, "A", "&First", htSettings, 0);
        TBoardHighlight* second = AddPaintedSpot(fixture, "B", "&Second", htSettings, 1);
        second->MenuItem()->trigger();
        first->MenuItem()->trigger();
        // Both are open at once: pinning one group does not close the popup of another.
        QVERIFY(IsOpen(first) && IsOpen(second));
        QVERIFY(second->MenuItem()->isChecked());

        // The neighbour is reached as a spot, not through its marked item, so it stays open.
        PressPopupButton(first, "NextButton");
        // Only the popup stepped from closes. Triggering the neighbour's item would have closed
        // the neighbour too, since choosing a marked item closes its popup.
        QVERIFY(!IsOpen(first));
        QVERIFY(!first->MenuItem()->isChecked());
        QVERIFY(IsOpen(second));
        QVERIFY(second->MenuItem()->isChecked());
    }

    void itemsFollowOrderOfFirstPaint() {
        TBoardFixture fixture;
        // Added before the fixture is shown, these spots paint in one pass, and their stacking
        // order decides, not the order of calls as with AddPaintedSpot().
        TBoardHighlight* a = fixture.AddSpot("A", QRect(10, 10, 30, 30), "&A", htOptions);
        fixture.AddSpot("B", QRect(50, 10, 30, 30), "&B", htOptions);
        TBoardHighlight* hidden = fixture.AddSpot("H", QRect(90, 10, 30, 30), "&H", htOptions);
        fixture.AddSpot("C", QRect(130, 10, 30, 30), "&C", htOptions);
        hidden->hide();
        // Raised to the top of the stacking order, A paints last.
        a->raise();
        fixture.Show();
        // The spots are created as A, B, H, C; raising A gives B, H, C, A, and the hidden H drops
        // out.
        QCOMPARE(Captions(TopMenu(fixture.Menu, OptionsMenu)->actions()),
                 (QStringList{"&B", "&C", "&A"}));
        QVERIFY(!hidden->SetUpDone());
        QVERIFY(!hidden->MenuItem());
    }

    // Spots the window does not show (a photograph larger than the window, a small screen) are
    // listed all the same, and in the order they would have painted in: the menus do not depend
    // on how much of the board is in sight.
    void unseenSpotsAreListedInPaintOrder_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("someUnseen");
        QTest::newRow("board in full sight") << QSize(1032, 776) << false;
        QTest::newRow("window smaller than the board") << QSize(320, 240) << true;
    }
    void unseenSpotsAreListedInPaintOrder() {
        QFETCH(QSize, window);
        QFETCH(bool, someUnseen);
        TBoardFixture fixture(TBoardFixture::AsDesigned);
        // The size has to be set before Show(), because the spots fill the menus at the first
        // paint.
        fixture.Window.resize(window);
        // A grid over the whole board, the kinds taking turns, the last spot of each row
        // sharing its title and kind with the first spot of the next row.
        QList<TBoardHighlight*> spots;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // The last column takes the number of the next row: row 0 column 3 and row 1
                // column 0 are both "Shared &1". The eight spots of the outer columns thus share
                // five titles, 0 to 4.
                const int number = column == 3 ? row + 1 : row;
                const QString title = column == 3 || column == 0
                                          ? QStringLiteral("Shared &%1").arg(number)
                                          : QStringLiteral("Spot &%1%2").arg(row).arg(column);
                const THighlightType type = column == 3 || column == 0 ? htSettings
                                            : column == 1              ? htOptions
                                                                       : htCalibration;
                // A spot's index in the list is 4 * row + column, which the lookups below rely on.
                spots.append(fixture.AddSpot(QStringLiteral("S%1%2").arg(row).arg(column),
                                             QRect(10 + 150 * column, 10 + 130 * row, 30, 30),
                                             title, type));
            }
        }
        // Hidden, it paints in no window and is listed in none; raised, it paints last.
        spots.at(5)->hide();
        // Index 6 is row 1 column 2, "Spot &12", which therefore ends the Calibration list; index
        // 5, "Spot &11", is the hidden one missing from Options.
        spots.at(6)->raise();
        fixture.Show();
        // The last spot starts at (460, 400), outside a window of 320 by 240. It has not been set
        // up there, yet the checks below are the same for both rows.
        QCOMPARE(spots.last()->SetUpDone(), !someUnseen);

        QCOMPARE(Captions(fixture.Menu->actions()),
                 (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
        QCOMPARE(Captions(TopMenu(fixture.Menu, SettingsMenu)->actions()),
                 (QStringList{"Shared &0", "Shared &1", "Shared &2", "Shared &3", "Shared &4"}));
        QCOMPARE(Captions(TopMenu(fixture.Menu, OptionsMenu)->actions()),
                 (QStringList{"Spot &01", "Spot &21", "Spot &31"}));
        QCOMPARE(Captions(TopMenu(fixture.Menu, CalibrationMenu)->actions()),
                 (QStringList{"Spot &02", "Spot &22", "Spot &32", "Spot &12"}));
        QVERIFY(!spots.at(5)->MenuItem());
        // A shared item belongs to the member that comes first in the paint order, seen or not.
        for (int row = 1; row < 4; ++row) {
            // 4 * row is the first spot of a row and 4 * row - 1 the last of the row before, its
            // partner in title and type. For row 1 these are spots 4 and 3, and spot 3 paints
            // earlier.
            auto* item = qobject_cast<TSpotMenuItem*>(spots.at(4 * row)->MenuItem());
            QVERIFY(item);
            QCOMPARE(item->BoundSpot(), spots.at(4 * row - 1));
            // The final 1 is appended separately, because "Shared%11" would be read as place
            // marker 11. Row 2 gives "Shared21".
            QCOMPARE(item->objectName(), QStringLiteral("Shared%1").arg(row) + QLatin1Char('1'));
        }
        QCOMPARE(spots.last()->MenuItem()->objectName(), QStringLiteral("Shared41"));
        // A spot out of sight must know the main menu as well, not just appear in it.
        QCOMPARE(spots.last()->MainMenu(), fixture.Menu);
    }

    void titleChangedAfterSetUpLosesItsItem() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Spot", "&Old", htSettings);
        QAction* old = spot->MenuItem();
        spot->setTitle(QStringLiteral("&New"));
        // No item bears the new title, so the lookup finds none, while the old item keeps its
        // caption and its bound spot.
        QVERIFY(!spot->MenuItem());
        QCOMPARE(old->text(), QStringLiteral("&Old"));
        QCOMPARE(qobject_cast<TSpotMenuItem*>(old)->BoundSpot(), spot);

        spot->CMMouseEnter(0);
        spot->Click();
        // Pinning works without an item; there is just nothing to mark, and the old item must not
        // get the mark instead.
        QVERIFY(spot->Pinned());
        QVERIFY(!old->isChecked());
        PressPopupButton(spot, "NextButton");
        // Next has no item to start from, so it does nothing and leaves the popup open.
        QVERIFY(IsOpen(spot));
    }

    void singleItemClosesAndReopens_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("Previous") << QByteArray("PreviousButton");
        QTest::newRow("Next") << QByteArray("NextButton");
    }
    void singleItemClosesAndReopens() {
        QFETCH(QByteArray, button);
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Only", "&Only", htSettings);
        QAction* item = spot->MenuItem();
        item->trigger();
        QVERIFY(IsOpen(spot));
        QList<bool> marks;
        // Connected after the popup was opened, so the list starts empty and holds only the
        // changes the button causes.
        connect(item, &QAction::toggled, this, [&marks](bool checked) { marks.append(checked); });
        int closes = 0;
        spot->Popup()->installEventFilter(this);
        // From here on eventFilter() counts the popup's Close events in the local variable.
        FCloseCounter = &closes;

        PressPopupButton(spot, button.constData());
        // Taken away before any check can return early: the pointer refers to a local, and closing
        // the popup later would otherwise count through it.
        FCloseCounter = nullptr;
        QCOMPARE(closes, 1);
        // With a single item the step leads back to where it began: the popup closes and loses its
        // mark, then opens again and regains it.
        QCOMPARE(marks, (QList<bool>{false, true}));
        QVERIFY(IsOpen(spot));
        QVERIFY(spot->Pinned());
        QVERIFY(item->isChecked());
    }

    void emptyTitleGetsNoItemAndButtonsDoNothing() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Untitled", QString(), htCalibration);
        // The untitled spot still makes the menu of its type, though it has no item to put in it.
        QCOMPARE(Captions(fixture.Menu->actions()),
                 (QStringList{"&File", "&Calibration", "&Help"}));
        QVERIFY(TopMenu(fixture.Menu, CalibrationMenu)->actions().isEmpty());
        QVERIFY(!spot->MenuItem());

        spot->CMMouseEnter(0);
        spot->Click();
        QVERIFY(IsOpen(spot));
        PressPopupButton(spot, "PreviousButton");
        QVERIFY(IsOpen(spot));
        PressPopupButton(spot, "NextButton");
        QVERIFY(IsOpen(spot));

        // A titled spot of the same type fills the menu made by the untitled one.
        AddPaintedSpot(fixture, "Titled", "&Titled", htCalibration, 1);
        QCOMPARE(Captions(TopMenu(fixture.Menu, CalibrationMenu)->actions()),
                 QStringList{"&Titled"});
        // File, Calibration and Help: the titled spot found the empty menu and made no second one.
        QCOMPARE(fixture.Menu->actions().size(), 3);
    }

    void spotWithoutPopupOnlyBecomesHovered() {
        TBoardFixture fixture;
        fixture.Show();
        auto* spot = fixture.AddSpot("NoPopup", QRect(10, 10, 30, 30), "&No popup", htOptions);
        // Set before the first paint, which is why this test shows and repaints the spot itself
        // and does not use AddPaintedSpot().
        spot->setCreatePopup(false);
        spot->show();
        spot->repaint();
        QAction* item = spot->MenuItem();
        QVERIFY(item);
        // The item exists even so. Choosing it has no popup to pin, so no mark appears and the
        // spot is left hovered.
        item->trigger();
        QVERIFY(!spot->Popup());
        QVERIFY(!item->isChecked());
        QVERIFY(spot->Hovered());
    }

    void choosingItemOfOpenUnpinnedPopupPinsIt() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Spot", "&Hovered", htSettings);
        spot->CMMouseEnter(0);
        // Hovering opens the popup without pinning it, and so without a mark on the item.
        QVERIFY(IsOpen(spot));
        QVERIFY(!spot->Pinned());
        TPopupForm* popup = spot->Popup();
        QAction* item = spot->MenuItem();
        QVERIFY(!item->isChecked());

        item->trigger();
        // The same popup is pinned in place; it is neither closed, as a pinned one would be, nor
        // made anew.
        QCOMPARE(spot->Popup(), popup);
        QVERIFY(IsOpen(spot));
        QVERIFY(spot->Pinned());
        QVERIFY(item->isChecked());
        // The window system may activate a window some time after the request, so the check is
        // repeated while events are processed.
        QTRY_VERIFY(popup->isActiveWindow());
    }

    void checkMarkMeansOnlyPinned() {
        TBoardFixture fixture;
        fixture.Show();
        TBoardHighlight* spot = AddPaintedSpot(fixture, "Spot", "&Pin me", htSettings);
        QAction* item = spot->MenuItem();
        // Not checkable while unpinned: styles would draw an empty check box beside it.
        QVERIFY(!item->isCheckable());
        QVERIFY(!item->isChecked());

        item->trigger();
        QVERIFY(IsOpen(spot));
        QVERIFY(spot->Pinned());
        QVERIFY(item->isCheckable());
        QVERIFY(item->isChecked());

        item->trigger();
        QVERIFY(!IsOpen(spot));
        // Closing takes away the mark and the checkable state together, which brings the item back
        // to how it began.
        QVERIFY(!item->isChecked());
        QVERIFY(!item->isCheckable());

        // And once more: the mark follows the popup, not the count of choices.
        item->trigger();
        QVERIFY(IsOpen(spot));
        QVERIFY(item->isChecked());
        // Closed directly and not through its item, the popup must still clear the mark.
        spot->Popup()->close();
        QVERIFY(!item->isChecked());
    }

    void titleWithoutLetterGetsValidUniqueName_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("names");
        // Without a letter the title gives no name, so the type's caption and "Item" form the
        // stem: "1 - 2" under Settings becomes "SettingsItem1".
        QTest::newRow("digits") << QStringList{"1 - 2"} << QStringList{"SettingsItem1"};
        QTest::newRow("two punctuated")
            << QStringList{"3.5 %", "&42"} << QStringList{"SettingsItem1", "SettingsItem2"};
        // "Settings &Item" arrives at the same stem from its own letters and takes number 1, so
        // "(1)" has to go on to 2.
        QTest::newRow("after a title of that name")
            << QStringList{"Settings &Item", "(1)"}
            << QStringList{"SettingsItem1", "SettingsItem2"};
    }
    void titleWithoutLetterGetsValidUniqueName() {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, names);
        TBoardFixture fixture;
        fixture.Show();
        // A letter or underscore first, then letters, digits or underscores; a name built from
        // "3.5 %" itself would not match.
        const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        for (int i = 0; i < titles.size(); ++i) {
            TBoardHighlight* spot =
                AddPaintedSpot(fixture, QStringLiteral("S%1").arg(i), titles[i], htSettings, i);
            QAction* item = spot->MenuItem();
            QVERIFY(item);
            QCOMPARE(item->text(), titles[i]);
            QCOMPARE(item->objectName(), names[i]);
            QVERIFY(identifier.match(item->objectName()).hasMatch());
            QCOMPARE(fixture.Window.findChildren<QObject*>(item->objectName()).size(), 1);
        }
    }

    // Spots that set up together when the board first paints are numbered as if each had asked
    // the form in turn: past the names other components hold anywhere in it, past the menus and
    // items made before them.
    void namesOfSpotsSetUpTogetherAreUnique_data() {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("names");
        // Numbers 1 and 2 are held by other components, so the Settings item takes 3 and the
        // Options item 4: one count runs through both menus.
        QTest::newRow("stem held deep in the form")
            << QStringList{"SpotA1", "SpotA2"} << QStringList{"Spot &A", "Spot &A"}
            << QList<int>{htSettings, htOptions} << QStringList{"SpotA3", "SpotA4"};
        // The Settings menu itself takes "Settings1", as the last check of the test confirms,
        // which leaves 2 and 3 to the items.
        QTest::newRow("item named like the menus")
            << QStringList{} << QStringList{"Settings", "&Settings"}
            << QList<int>{htSettings, htOptions} << QStringList{"Settings2", "Settings3"};
        // The held "SettingsItem1" pushes the two titles without a letter to 2 and 3, while "Spot
        // &B" has a stem of its own and starts at 1.
        QTest::newRow("titles without a letter")
            << QStringList{"SettingsItem1"} << QStringList{"42", "7", "Spot &B"}
            << QList<int>{htSettings, htSettings, htSettings}
            << QStringList{"SettingsItem2", "SettingsItem3", "SpotB1"};
    }
    void namesOfSpotsSetUpTogetherAreUnique() {
        QFETCH(QStringList, held);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, names);
        TBoardFixture fixture;
        // One name on a plain component of the window, the others on a control inside a panel.
        QObject* plain = new QObject(&fixture.Window);
        // An object below a control inside a panel is several levels down, so a search of the
        // window's direct children alone would miss its name.
        QWidget* deep = new QWidget(fixture.AddPanel(QStringLiteral("Panel"), QRect(0, 0, 9, 9)));
        for (int i = 0; i < held.size(); ++i)
            (i == 0 ? plain : static_cast<QObject*>(new QObject(deep)))->setObjectName(held[i]);
        QList<TBoardHighlight*> spots;
        for (int i = 0; i < titles.size(); ++i)
            spots.append(fixture.AddSpot(QStringLiteral("S%1").arg(i),
                                         QRect(10 + 40 * i, 10, 30, 30), titles[i],
                                         THighlightType(types[i])));
        // The spots are all in place before this first paint, so they are named in one go and not
        // one after another as in the test above.
        fixture.Show();
        for (int i = 0; i < spots.size(); ++i) {
            QAction* item = spots[i]->MenuItem();
            QVERIFY(item);
            QCOMPARE(item->objectName(), names[i]);
            // findChildren() searches every level, so the count also covers the held names and the
            // menus.
            QCOMPARE(fixture.Window.findChildren<QObject*>(names[i]).size(), 1);
        }
        QCOMPARE(TopMenu(fixture.Menu, SettingsMenu)->objectName(), QStringLiteral("Settings1"));
    }

private:
    // Null except while singleItemClosesAndReopens() presses its button; it then points to a local
    // of that test.
    int* FCloseCounter = nullptr;

protected:
    // Counts without consuming: the base class returns false, so the popup still receives the
    // event and really closes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (FCloseCounter && event->type() == QEvent::Close)
            ++*FCloseCounter;
        return QObject::eventFilter(watched, event);
    }
};

SETUP_TEST_MAIN(TestSpotMenus)
#include "tst_spotmenus.moc"
