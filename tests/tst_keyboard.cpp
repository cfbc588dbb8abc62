#include "SetupCtrls.h"
#include "SetupSupport.h"
#include "TestMain.h"
#include "template.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

using namespace SetupEnums;

namespace {
// The program as a keyboard user meets it: shown, active, painted, with the Help and Technical
// Support windows built.
// A visible tool window counts as active while its parent is, so the tests wait for the
// application's active window itself.
struct TActiveForm {
    TActiveForm() {
        TApplication::Instance()->setOnIdle(nullptr);
        TApplication::Instance()->setMainForm(&Form);
        Form.SetSup->BuildWindows();
        Form.show();
        // The Help window shows itself a moment after the build; the tests start without it.
        THelpForm* help = Form.SetSup->HelpForm();
        if (!QTest::qWaitFor([help] { return help->isVisible(); }))
            qFatal("the Help window did not show");
        help->hide();
        Form.activateWindow();
        if (!QTest::qWaitForWindowActive(&Form))
            qFatal("the main window did not become active");
        Form.repaint();
    }
    ~TActiveForm() {
        for (TBoardHighlight* spot : {Form.FilterHighlight, Form.BoardHighlight1})
            if (spot->Popup())
                spot->Popup()->hide();
        TApplication::Instance()->setMainForm(nullptr);
    }
    // Gives a control the focus as Tab does, so the window shows where the focus stands.
    void TabTo(QWidget* control) {
        control->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), control->window());
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
    }
    TMainForm Form;
};

QWidget* Named(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QLatin1String(name));
}

// Counts the paints of a spot.
class TPaints : public QObject {
public:
    explicit TPaints(TBoardHighlight* spot) : FSpot(spot) { spot->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FSpot && event->type() == QEvent::Paint)
            ++Count;
        return false;
    }

private:
    TBoardHighlight* FSpot;
};
} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void tabWalksTheSpotsInReadingOrder() {
        TActiveForm shown;
        // The layout creates the filter spot first; the D-sub spot stands left of it and higher.
        shown.TabTo(shown.Form.BoardHighlight1);
        QTest::keyClick(&shown.Form, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), shown.Form.FilterHighlight);
        QTest::keyClick(&shown.Form, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), shown.Form.BoardHighlight1);
    }

    void keysActAsTheSpotsClick_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers() << true;
        QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << true;
        QTest::newRow("keypad Enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Return is no click")
            << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
        QTest::newRow("a letter is no click") << Qt::Key_A << Qt::KeyboardModifiers() << false;
    }

    void keysActAsTheSpotsClick() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, opens);
        TActiveForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        int clicks = 0;
        QObject::connect(spot, &TBoardHighlight::clicked, [&clicks] { ++clicks; });
        shown.TabTo(spot);
        QTest::keyClick(spot, key, modifiers);
        QCOMPARE(spot->Popup() != nullptr && spot->Popup()->isVisible(), opens);
        QCOMPARE(clicks, opens ? 1 : 0);
        if (!opens)
            return;
        QVERIFY(spot->Pinned());
        QVERIFY(spot->MenuItem()->isChecked());
        // Pinned, it stays when the pointer is elsewhere.
        QVERIFY(!spot->Popup()->CloseOnLeave());
    }

    void popupOpensWithItsFirstControlFocused_data() {
        QTest::addColumn<QString>("spot");
        QTest::addColumn<QString>("first");
        QTest::newRow("filter panel: its first check box") << "FilterHighlight"
                                                           << "FilterCheck0";
        QTest::newRow("D-sub note: the memo with the note") << "BoardHighlight1"
                                                            << "StatusMemo";
    }

    void popupOpensWithItsFirstControlFocused() {
        QFETCH(QString, spot);
        QFETCH(QString, first);
        TActiveForm shown;
        auto* highlight = shown.Form.findChild<TBoardHighlight*>(spot);
        shown.TabTo(highlight);
        QTest::keyClick(highlight, Qt::Key_Space);
        TPopupForm* popup = highlight->Popup();
        QVERIFY(popup);
        QTRY_COMPARE(QApplication::focusWidget(), Named(popup, first.toLatin1()));
        // Focus marks show at once, without a Tab first.
        QVERIFY(popup->testAttribute(Qt::WA_KeyboardFocusChange));
        // Space then acts on that control.
        if (auto* check = qobject_cast<QCheckBox*>(QApplication::focusWidget())) {
            QTest::keyClick(check, Qt::Key_Space);
            QVERIFY(check->isChecked());
            QVERIFY(shown.Form.jumper0->Closed());
        }
    }

    void closingReturnsTheFocus_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Enter on Done") << "Done";
        QTest::newRow("the frame's close") << "close";
    }

    void closingReturnsTheFocus() {
        QFETCH(QString, way);
        TActiveForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        shown.TabTo(spot);
        QTest::keyClick(spot, Qt::Key_Return);
        TPopupForm* popup = spot->Popup();
        QTRY_COMPARE(QApplication::activeWindow(), popup);
        if (way == "Esc") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (way == "Done") {
            QWidget* done = Named(popup, "DoneButton");
            done->setFocus(Qt::TabFocusReason);
            QTest::keyClick(done, Qt::Key_Return);
        } else {
            popup->close();
        }
        QVERIFY(!popup->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), spot);
        QCOMPARE(QApplication::activeWindow(), &shown.Form);
        // Visibly: the spot draws its focus mark.
        const QImage shot = spot->grab().toImage();
        QCOMPARE(shot.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(shot.pixel(1, 0), qRgb(255, 255, 255));
        QCOMPARE(shot.pixel(0, 1), qRgb(255, 255, 255));
    }

    void closingReturnsTheFocusToTheControlThatHadIt() {
        TActiveForm shown;
        // Opened from the menu while the D-sub spot had the focus: the focus goes back there.
        shown.TabTo(shown.Form.BoardHighlight1);
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->MenuItem()->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), spot->Popup());
        // Next with one item in the menu closes and opens the same popup: still from there.
        static_cast<QPushButton*>(Named(spot->Popup(), "NextButton"))->click();
        QTRY_COMPARE(QApplication::activeWindow(), spot->Popup());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), shown.Form.BoardHighlight1);
    }

    void closingAfterTheTourReturnsToTheSpot() {
        TActiveForm shown;
        THelpForm* help = shown.Form.SetSup->HelpForm();
        help->show();
        help->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), help);
        // Enter presses Start; the Help window that had the focus is gone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        TPopupForm* popup = shown.Form.FilterHighlight->Popup();
        QVERIFY(popup && popup->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), popup);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), shown.Form.FilterHighlight);
    }

    void noFocusMarkWithoutKeyboardUse() {
        TActiveForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), spot);
        shown.Form.setAttribute(Qt::WA_KeyboardFocusChange, false);
        QCOMPARE(spot->grab().toImage().pixel(0, 0), spot->ShownImage().pixel(0, 0));
    }

    // The main window loses the focus whenever a popup opens and gets it back when the popup
    // closes. The spot that holds its focus repaints then only when its focus mark shows: without
    // keyboard use there is nothing to change, and the repaint took the photograph between it
    // and the hovered spot along.
    void focusLeavingAndComingBackRepaintsOnlyAMark_data() {
        QTest::addColumn<bool>("keyboardUsed");
        QTest::newRow("keyboard used: the mark goes and comes back") << true;
        QTest::newRow("pointer only: no mark to change") << false;
    }

    void focusLeavingAndComingBackRepaintsOnlyAMark() {
        QFETCH(bool, keyboardUsed);
        TActiveForm shown;
        TBoardHighlight* focused = shown.Form.BoardHighlight1;
        TBoardHighlight* hovered = shown.Form.FilterHighlight;
        shown.TabTo(focused);
        // The last input decides whether the marks show.
        if (keyboardUsed)
            QTest::keyClick(focused, Qt::Key_Shift);
        else
            QTest::mouseMove(&shown.Form, QPoint(2, shown.Form.height() - 2));
        shown.Form.setAttribute(Qt::WA_KeyboardFocusChange, keyboardUsed);
        shown.Form.repaint();
        TPaints focusedPaints(focused);
        TPaints hoveredPaints(hovered);

        // A paint of the hovered spot asked for last comes with, or after, any paint that the
        // focused one has pending.
        auto settle = [&hovered, &hoveredPaints] {
            const int before = hoveredPaints.Count;
            hovered->update();
            QTRY_VERIFY(hoveredPaints.Count > before);
        };

        hovered->CMMouseEnter(WParamFromPlatform);
        QTRY_COMPARE(QApplication::activeWindow(), hovered->Popup());
        QTRY_VERIFY(hovered->Active());
        settle();
        QCOMPARE(focusedPaints.Count > 0, keyboardUsed);

        focusedPaints.Count = 0;
        hovered->Popup()->close();
        QTRY_COMPARE(QApplication::activeWindow(), &shown.Form);
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        settle();
        QCOMPARE(focusedPaints.Count > 0, keyboardUsed);
    }

    void theMemoCanBeReadToItsEnd() {
        TActiveForm shown;
        TBoardHighlight* spot = shown.Form.FilterHighlight;
        spot->MenuItemClick(spot);
        TPopupForm* popup = spot->Popup();
        QTRY_COMPARE(QApplication::activeWindow(), popup);
        shown.Form.FilterCheck7->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shown.Form.FilterCheck7, Qt::Key_Tab);
        auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
        QVERIFY(memo);
        QCOMPARE(memo->objectName(), QString("StatusMemo"));
        // The last line is out of sight at first; the caret keys bring it into sight.
        auto lastLineInSight = [memo] {
            QTextCursor end(memo->document());
            end.movePosition(QTextCursor::End);
            return memo->viewport()->rect().contains(memo->cursorRect(end));
        };
        QVERIFY(!lastLineInSight());
        for (int line = 0; line < 20 && !lastLineInSight(); ++line)
            QTest::keyClick(memo, Qt::Key_Down);
        QVERIFY(lastLineInSight());
        QVERIFY(memo->textCursor().block().text().startsWith(QStringLiteral("When Filters")));
        // Read-only: the keys read, they never write.
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->toPlainText(), shown.Form.FilterPanel->Lines().join(QLatin1Char('\n')));
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("closes");
        QTest::newRow("popup, Done") << "popup"
                                     << "DoneButton" << true;
        QTest::newRow("popup, memo") << "popup"
                                     << "StatusMemo" << false;
        QTest::newRow("popup, check box") << "popup"
                                          << "FilterCheck2" << false;
        QTest::newRow("Technical Support, Close") << "tech"
                                                  << "CloseButton" << true;
        QTest::newRow("Technical Support, memo") << "tech"
                                                 << "TechMemo" << false;
    }

    void enterPressesTheFocusedButton() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(bool, closes);
        TActiveForm shown;
        QWidget* target = nullptr;
        if (window == "popup") {
            shown.Form.FilterHighlight->MenuItemClick(shown.Form.FilterHighlight);
            target = shown.Form.FilterHighlight->Popup();
        } else {
            target = shown.Form.SetSup->TechForm();
            target->show();
        }
        target->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), target);
        QWidget* focus = Named(target, control.toLatin1());
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(target->isVisible(), !closes);
        if (auto* check = qobject_cast<QCheckBox*>(focus))
            QVERIFY(!check->isChecked());
    }
};

SETUP_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
