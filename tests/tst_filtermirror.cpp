#include "SetupCtrls.h"
#include "TApplication.h"
#include "TestMain.h"
#include "template.h"

#include <QRandomGenerator>

#include <memory>

namespace {
// The sixteen states of the filter option: jumpers 0..7, then check boxes 0..7.
struct TFilterStates {
    QList<bool> Jumpers;
    QList<bool> Checks;
    bool operator==(const TFilterStates&) const = default;
};

// Printed as "jumpers 01000000 checks 01000000" when a comparison fails.
char* toString(const TFilterStates& states) {
    QByteArray text("jumpers ");
    for (bool closed : states.Jumpers)
        text.append(closed ? '1' : '0');
    text.append(" checks ");
    for (bool checked : states.Checks)
        text.append(checked ? '1' : '0');
    return qstrdup(text.constData());
}

TFilterStates StatesOf(const TMainForm& form) {
    TFilterStates states;
    for (const TTwoJumper* jumper : form.Jumpers())
        states.Jumpers.append(jumper->Closed());
    for (const TCheckBox* check : form.FilterChecks())
        states.Checks.append(check->isChecked());
    return states;
}

// One change of a check box's state, as its click event saw it: the state of every control at
// that moment. The form's own handler is connected first, so it has already run.
struct TToggle {
    int Index;
    bool Checked;
    TFilterStates Seen;
};

class TToggleRecorder {
public:
    explicit TToggleRecorder(TMainForm& form) {
        const QList<TCheckBox*> checks = form.FilterChecks();
        for (int k = 0; k < checks.size(); ++k)
            FConnections.append(
                QObject::connect(checks[k], &QCheckBox::toggled, [this, &form, k](bool checked) {
                    Toggles.append({k, checked, StatesOf(form)});
                }));
    }
    ~TToggleRecorder() {
        for (const QMetaObject::Connection& connection : FConnections)
            QObject::disconnect(connection);
    }
    QList<TToggle> Toggles;

private:
    QList<QMetaObject::Connection> FConnections;
};

void ClickCheck(TCheckBox* check) {
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

void ClickJumper(TTwoJumper* jumper) {
    QTest::mouseClick(jumper, Qt::LeftButton, {}, jumper->rect().center());
}
} // namespace

class TestFilterMirror : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> FForm;

    // A fresh template window; with the placement "popup" the filter panel is shown inside the
    // pinned popup of its spot, with "hidden" it stays hidden in the main window.
    void MakeForm() {
        QFETCH_GLOBAL(QString, placement);
        auto form = std::make_unique<TMainForm>();
        TApplication::Instance()->setOnIdle(nullptr);
        if (placement == QLatin1String("popup")) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            form->repaint();
            form->FilterHighlight->MenuItemClick(form->FilterHighlight);
            TPopupForm* popup = form->FilterHighlight->Popup();
            QVERIFY(popup && popup->isVisible());
            QCOMPARE(form->FilterPanel->window(), popup);
        }
        FForm = std::move(form);
    }

private slots:
    void initTestCase_data() {
        QTest::addColumn<QString>("placement");
        QTest::newRow("hidden") << QStringLiteral("hidden");
        QTest::newRow("popup") << QStringLiteral("popup");
    }

    void cleanup() { FForm.reset(); }

    void placementIsAsNamed() {
        QFETCH_GLOBAL(QString, placement);
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        if (placement == QLatin1String("popup")) {
            QCOMPARE(form.FilterPanel->window(), form.FilterHighlight->Popup());
            QVERIFY(form.FilterPanel->isVisible());
        } else {
            QCOMPARE(form.FilterPanel->window(), &form);
            QVERIFY(form.FilterPanel->isHidden());
        }
    }

    void firstFilterClosesRightmostJumperAndSecondClickOpensIt() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        TFilterStates expected = StatesOf(form);
        QCOMPARE(form.FilterCheck0->text(), QStringLiteral("Filter 1"));

        ClickCheck(form.FilterCheck0);
        expected.Checks[0] = expected.Jumpers[0] = true;
        QCOMPARE(StatesOf(form), expected);
        QVERIFY(form.jumper0->Closed());

        ClickCheck(form.FilterCheck0);
        expected.Checks[0] = expected.Jumpers[0] = false;
        QCOMPARE(StatesOf(form), expected);
    }

    void jumperClickChecksItsFilterOnceNestedAndNothingElse() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        // Some other filters already set, so "nothing else changes" has something to keep.
        ClickCheck(form.FilterCheck1);
        ClickJumper(form.jumper6);
        const TFilterStates before = StatesOf(form);
        TToggleRecorder recorder(form);

        ClickJumper(form.jumper3);

        TFilterStates expected = before;
        expected.Jumpers[3] = expected.Checks[3] = true;
        QCOMPARE(StatesOf(form), expected);
        QCOMPARE(form.FilterCheck3->text(), QStringLiteral("Filter 4"));
        // One state change, so the check box handler ran once, and it ran inside the jumper
        // handler: the jumper was already closed and nothing else had moved.
        QCOMPARE(recorder.Toggles.size(), 1);
        QCOMPARE(recorder.Toggles[0].Index, 3);
        QVERIFY(recorder.Toggles[0].Checked);
        QCOMPARE(recorder.Toggles[0].Seen, expected);
    }

    void checkBoxHandlerRunsInsideTheJumperLoop() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        // A jumper closed from code leaves its check box unchecked. The jumper handler's loop
        // reaches check box 3 first; its handler then copies all eight check boxes onto the
        // jumpers at once, opening jumper 5 again before the loop reaches pair 5. Were the check
        // box handler deferred until after the loop, check box 5 would follow jumper 5 instead.
        form.jumper5->setClosed(true);
        TToggleRecorder recorder(form);

        ClickJumper(form.jumper3);

        QVERIFY(form.jumper3->Closed());
        QVERIFY(form.FilterCheck3->isChecked());
        QVERIFY(!form.jumper5->Closed());
        QVERIFY(!form.FilterCheck5->isChecked());
        QCOMPARE(recorder.Toggles.size(), 1);
        QCOMPARE(recorder.Toggles[0].Index, 3);
        QVERIFY(!recorder.Toggles[0].Seen.Jumpers[5]);
    }

    void jumperClickedTwiceOpensAndUnchecks() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        const TFilterStates start = StatesOf(form);
        form.jumper7->Click();
        QVERIFY(form.FilterCheck7->isChecked());
        form.jumper7->Click();
        QCOMPARE(StatesOf(form), start);
    }

    void spaceOnFocusedCheckBoxActsLikeClick() {
        QFETCH_GLOBAL(QString, placement);
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        TFilterStates expected = StatesOf(form);
        // On screen the key goes where the focus is; a hidden panel's check box gets it directly.
        QWidget* target = form.FilterCheck4;
        if (placement == QLatin1String("popup")) {
            form.FilterCheck4->activateWindow();
            form.FilterCheck4->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), form.FilterCheck4);
            target = nullptr;
        }
        TToggleRecorder recorder(form);

        QTest::keyClick(target, Qt::Key_Space);
        expected.Checks[4] = expected.Jumpers[4] = true;
        QCOMPARE(StatesOf(form), expected);
        QCOMPARE(recorder.Toggles.size(), 1);

        QTest::keyClick(target, Qt::Key_Space);
        expected.Checks[4] = expected.Jumpers[4] = false;
        QCOMPARE(StatesOf(form), expected);
    }

    void longRandomSequenceKeepsEveryPairEqual_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 4108") << 4108u;
        QTest::newRow("seed 90210") << 90210u;
    }
    void longRandomSequenceKeepsEveryPairEqual() {
        QFETCH(quint32, seed);
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        const QList<TCheckBox*> checks = form.FilterChecks();
        const QList<TTwoJumper*> jumpers = form.Jumpers();
        QRandomGenerator random(seed);
        TFilterStates expected = StatesOf(form);
        for (int step = 0; step < 400; ++step) {
            const int k = static_cast<int>(random.bounded(8));
            const bool byJumper = random.bounded(2) == 1;
            if (byJumper)
                ClickJumper(jumpers[k]);
            else
                ClickCheck(checks[k]);
            expected.Jumpers[k] = expected.Checks[k] = !expected.Checks[k];
            QVERIFY2(StatesOf(form) == expected,
                     qPrintable(
                         QStringLiteral("step %1: %2 %3")
                             .arg(step)
                             .arg(byJumper ? QStringLiteral("jumper") : QStringLiteral("check box"),
                                  QString::number(k))));
        }
    }

    void closedFromCodeLeavesCheckBoxAlone() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        TToggleRecorder recorder(form);
        form.jumper2->setClosed(true);
        QVERIFY(!form.FilterCheck2->isChecked());
        QVERIFY(recorder.Toggles.isEmpty());
        form.jumper2->setClosed(false);
        QCOMPARE(StatesOf(form), (TFilterStates{QList<bool>(8, false), QList<bool>(8, false)}));
    }

    void checkedFromCodeMovesJumper() {
        MakeForm();
        QVERIFY(FForm);
        TMainForm& form = *FForm;
        TFilterStates expected = StatesOf(form);
        form.FilterCheck6->setChecked(true);
        expected.Checks[6] = expected.Jumpers[6] = true;
        QCOMPARE(StatesOf(form), expected);
        // The present value again: nothing happens.
        TToggleRecorder recorder(form);
        form.FilterCheck6->setChecked(true);
        QVERIFY(recorder.Toggles.isEmpty());
        form.FilterCheck6->setChecked(false);
        expected.Checks[6] = expected.Jumpers[6] = false;
        QCOMPARE(StatesOf(form), expected);
    }
};

SETUP_TEST_MAIN(TestFilterMirror)
#include "tst_filtermirror.moc"
