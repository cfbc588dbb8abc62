/*
 * Checks what assistive tools are told about the program's windows: roles, names, states,
 * relations and reading order, asked through Qt's accessible interfaces inside the process. A test
 * builds its own TShownForm, so a jumper set or a popup pinned in one test does not reach the
 * next. Accessible turns a widget into its interface, and ChildNames flattens an interface's
 * children for comparison. TApplication is shared by the tests, so one that registers its form as
 * the main form takes it back again. Accessibility has to be active first, which initTestCase sees
 * to.
 */
#include "SetupCtrls.h"
#include "SetupSupport.h"
#include "TestMain.h"
#include "template.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// Keeps the interface's own child order, which is what a reading order test compares. An index
// below childCount() must give an interface, as the result is used unchecked.
QStringList ChildNames(QAccessibleInterface* face) {
    QStringList names;
    for (int i = 0; i < face->childCount(); ++i)
        names << face->child(i)->text(QAccessible::Name);
    return names;
}

// Ends the run instead of failing one check: callers use the result at once, and a QVERIFY in here
// could not leave the calling test. The interface stays Qt's, so callers do not delete it.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return face;
}

// The program as a user meets it: shown, painted, the Help windows' build unhooked.
struct TShownForm {
    // Form is a member and so already built when this body runs. The idle handler is dropped
    // before show() and the wait turn the event loop, since an idle moment there could still fire
    // it.
    TShownForm() {
        TApplication::Instance()->setOnIdle(nullptr);
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            qFatal("the main window was not exposed");
        // repaint() paints at once, where update() would only queue a paint for later.
        Form.repaint();
    }
    TMainForm Form;
};
} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::setActive(true); }

    // The number in the name is the index in Jumpers(), so the list's order is checked along with
    // the labels: the jumper at index 3 must be "Jumper FLT3". On a new form they must also start
    // open, that is unchecked.
    void jumpersAreCheckBoxesNamedAfterTheirPosition() {
        TShownForm shown;
        const QList<TTwoJumper*> jumpers = shown.Form.Jumpers();
        for (int k = 0; k < jumpers.size(); ++k) {
            QAccessibleInterface* face = Accessible(jumpers[k]);
            QCOMPARE(face->role(), QAccessible::CheckBox);
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Jumper FLT%1").arg(k));
            QVERIFY(face->state().checkable);
            QVERIFY(!face->state().checked);
        }
    }

    // One interface is asked again after each change, so its state has to be read from the jumper
    // at that moment and not kept from when the interface was made.
    void jumperCheckedStateFollowsClosed() {
        TShownForm shown;
        QAccessibleInterface* face = Accessible(shown.Form.jumper3);
        shown.Form.jumper3->setClosed(true);
        QVERIFY(face->state().checked);
        shown.Form.jumper3->setClosed(false);
        QVERIFY(!face->state().checked);
        // Toggling through the interface is a click: the mirror follows it.
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // The jumper was left open above, so a single toggle must close it.
        QVERIFY(shown.Form.jumper3->Closed());
        QVERIFY(shown.Form.FilterCheck3->isChecked());
        QVERIFY(face->state().checked);
    }

    void spotsAreButtonsNamedAfterTheirPopup() {
        TShownForm shown;
        QAccessibleInterface* filter = Accessible(shown.Form.FilterHighlight);
        QCOMPARE(filter->role(), QAccessible::Button);
        QCOMPARE(filter->text(QAccessible::Name), QStringLiteral("Manual Filter Selection"));
        // An untitled spot is named after its panel's first line.
        QAccessibleInterface* connector = Accessible(shown.Form.BoardHighlight1);
        QCOMPARE(connector->role(), QAccessible::Button);
        QCOMPARE(connector->text(QAccessible::Name),
                 QStringLiteral("This card uses a 40 pin D-SUB connector."));
    }

    // Pressed stands for pinned, not for visible. The popup is taken through hover, click and
    // close, and the same interface is asked after each step.
    void spotShowsPressedWhilePinned() {
        TShownForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        QAccessibleInterface* face = Accessible(spot);
        QVERIFY(!face->state().pressed);
        // Open but not pinned is not pressed.
        spot->CMMouseEnter(0);
        QVERIFY(spot->Popup() && spot->Popup()->isVisible());
        QVERIFY(!face->state().pressed);
        spot->Click();
        QVERIFY(face->state().pressed);
        // The popup is closed directly, without another click on the spot, and that alone has to
        // take the pin off.
        spot->Popup()->close();
        QVERIFY(!face->state().pressed);
        // Pressing through the interface opens and pins the popup.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The popup was closed and unpinned just before, so both results come from the one press
        // action.
        QVERIFY(spot->Popup()->isVisible());
        QVERIFY(face->state().pressed);
        spot->Popup()->close();
    }

    void popupIsDescribedByItsPanelsLines() {
        TShownForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->MenuItemClick(spot);
        QVERIFY(spot->Popup());
        QAccessibleInterface* face = Accessible(spot->Popup());
        // Compared with the panel's own lines, joined by newlines, so a change of the panel's
        // wording needs no change here.
        QCOMPARE(face->text(QAccessible::Description),
                 shown.Form.FilterPanel->Lines().join(QLatin1Char('\n')));
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Manual Filter Selection"));
        spot->Popup()->close();
    }

    // Follows the focus chain by hand instead of sending Tab keys, so the order is checked without
    // depending on key delivery or window activation.
    void tabWalksThePanelThenTheButtons() {
        TShownForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->MenuItemClick(spot);
        TPopupForm* popup = spot->Popup();
        QVERIFY(popup && popup->isVisible());
        QStringList expected;
        for (int k = 0; k < 8; ++k)
            expected << QStringLiteral("FilterCheck%1").arg(k);
        // FilterCheck0 is named a second time at the end: after DoneButton the chain must come
        // round to where it began.
        expected << "StatusMemo"
                 << "PreviousButton"
                 << "NextButton"
                 << "DoneButton"
                 << "FilterCheck0";
        QStringList walked;
        shown.Form.FilterCheck0->setFocus();
        QWidget* current = shown.Form.FilterCheck0;
        // 13 names are expected and the start is one of them, so 12 steps are walked.
        for (int step = 0; step < expected.size() - 1; ++step) {
            QWidget* next = current->nextInFocusChain();
            // The mask lets in policies that contain TabFocus, such as StrongFocus, and skips
            // click-only widgets. Stopping at current ends the search when nothing else takes Tab.
            while (next != current && (next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
                next = next->nextInFocusChain();
            walked << next->objectName();
            current = next;
        }
        QCOMPARE(QStringList{"FilterCheck0"} + walked, expected);
        popup->close();
    }

    void escapeActsAsDoneAndFocusReturns() {
        TShownForm shown;
        TApplication::Instance()->setMainForm(&shown.Form);
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->MenuItemClick(spot);
        TPopupForm* popup = spot->Popup();
        QVERIFY(popup && popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(!spot->Pinned() || !popup->isVisible());
        // Activation is settled with the window system after the popup closes, so it is waited for
        // and not read once.
        QTRY_COMPARE(QApplication::activeWindow(), &shown.Form);
        // The form is local to this test, so the application must not keep its address.
        TApplication::Instance()->setMainForm(nullptr);
    }

    void spotIsCheckableAndCheckedWhilePinned() {
        // Checked is what the desktop bridge passes on (it drops pressed); that the changes
        // reach a listener is proven on the bus by the screen reader journey.
        TShownForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        QAccessibleInterface* face = Accessible(spot);
        // Repeating the cycle on one spot and one interface shows that closing leaves no pin
        // behind: the next hover must start unchecked again.
        for (int cycle = 0; cycle < 3; ++cycle) {
            QVERIFY(face->state().checkable);
            spot->CMMouseEnter(0);
            QVERIFY(!face->state().checked);
            spot->CMMouseLeave(0);
            spot->CMMouseEnter(0);
            spot->Click();
            // The pointer leaves after the click, so checked can now come only from the pin and
            // not from hovering.
            spot->CMMouseLeave(0);
            QVERIFY(face->state().checked);
            spot->Popup()->close();
            QVERIFY(!face->state().checked);
        }
    }

    // The filter names count upwards while the jumpers run from 7 down to 0 between the labels
    // FLT7 and FLT0, which makes 8 + 1 + 8 + 1 = 18 names.
    void panelsAndBoardReadInReadingOrder() {
        TShownForm shown;
        QStringList expected;
        for (int k = 1; k <= 8; ++k)
            expected << QStringLiteral("Filter %1").arg(k);
        expected << "FLT7";
        for (int k = 7; k >= 0; --k)
            expected << QStringLiteral("Jumper FLT%1").arg(k);
        expected << "FLT0";
        QAccessibleInterface* panel = Accessible(shown.Form.FilterPanel);
        QCOMPARE(ChildNames(panel), expected);
        // indexOfChild() must undo child(), or a client that steps from one child to its neighbour
        // would lose its place.
        for (int i = 0; i < panel->childCount(); ++i)
            QCOMPARE(panel->indexOfChild(panel->child(i)), i);
        QCOMPARE(
            ChildNames(Accessible(shown.Form.BoardImage1)),
            (QStringList{"This card uses a 40 pin D-SUB connector.", "Manual Filter Selection"}));
    }

    // The relation is asked from both ends, and the flag describes the object that is returned:
    // Controlled on a check box gives its jumper, Controller on the jumper gives the check box
    // back. Equal indexes in the two lists form a pair.
    void eachCheckBoxControlsItsJumper() {
        TShownForm shown;
        const QList<TCheckBox*> checks = shown.Form.FilterChecks();
        const QList<TTwoJumper*> jumpers = shown.Form.Jumpers();
        for (int k = 0; k < 8; ++k) {
            const auto controlled = Accessible(checks[k])->relations(QAccessible::Controlled);
            QCOMPARE(controlled.size(), 1);
            QCOMPARE(controlled.first().first->object(), jumpers[k]);
            const auto controllers = Accessible(jumpers[k])->relations(QAccessible::Controller);
            QCOMPARE(controllers.size(), 1);
            QCOMPARE(controllers.first().first->object(), checks[k]);
        }
    }

    void helpAndTechnicalSupportAreDialogsWithNamedTexts() {
        TShownForm shown;
        TApplication::Instance()->setMainForm(&shown.Form);
        // TShownForm removed the idle handler that would build these windows, so they are built
        // here directly, with the main form registered just for that call.
        shown.Form.SetSup->BuildWindows();
        TApplication::Instance()->setMainForm(nullptr);
        THelpForm* help = shown.Form.SetSup->HelpForm();
        TTechForm* tech = shown.Form.SetSup->TechForm();
        QCOMPARE(Accessible(help)->role(), QAccessible::Dialog);
        QCOMPARE(Accessible(help)->text(QAccessible::Name),
                 QStringLiteral("Instructions for Settings utility"));
        QAccessibleInterface* helpText = Accessible(help->HelpRich());
        QCOMPARE(helpText->text(QAccessible::Name), QStringLiteral("How to use this program"));
        // The text must be tied to exactly one label object, besides carrying the right name.
        const auto labels = helpText->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), help->HelpLabel());
        QCOMPARE(Accessible(tech)->role(), QAccessible::Dialog);
        QCOMPARE(Accessible(tech)->text(QAccessible::Name), QStringLiteral("Technical Support"));
        QCOMPARE(Accessible(tech->TechMemo())->text(QAccessible::Name),
                 QStringLiteral("Technical Support"));
    }
};

SETUP_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
