/*
 * Checks the main window against its designed state: fonts, bounds, creation order, captions,
 * panel contents, menus, icons and the behaviour of its support windows. Apart from the data
 * functions and the bare layout check, the tests build a TMainForm of their own, so changes to one
 * form do not reach the next test. What they do share is the TApplication instance, with its idle
 * handler and main form pointer, which several tests set or clear. Tests that need a popup or a
 * support window on screen show the form first and then call the spot's mouse-enter handler or
 * trigger the menu command directly, without a real pointer.
 */
#include "ProgramIcon.h"
#include "SetupCtrls.h"
#include "SetupSupport.h"
#include "TRestoredBounds.h"
#include "TTechForm.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "template.h"

#include <QMainWindow>
#include <QPushButton>

#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QWindow>

using namespace SetupEnums;

namespace {
// Lists direct children only, in the order children() holds them, which is creation order as long
// as no widget is raised or lowered. Nested controls need a call on their own parent, as the test
// for the creation order makes for the board and the panels.
QStringList ChildNames(const QObject* parent) {
    QStringList names;
    for (const QObject* child : parent->children()) {
        // The widget test must come first: it makes the static_cast valid, since children() also
        // holds layouts, actions and other plain objects. Windows parented here, unnamed widgets
        // and Qt's internal "qt_" helpers are left out, so the expected lists hold only named
        // controls.
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow() &&
            !child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            names.append(child->objectName());
    }
    return names;
}
} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void windowProperties() {
        TMainForm form;
        QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Setup"));
        QCOMPARE(form.Tag(), 0);
        // QFont::family() gives the family that was asked for, not the one found, so this holds
        // also on a system that substitutes another font.
        QCOMPARE(form.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form.font().pointSize(), 8);
        QCOMPARE(form.ClientArea->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(form.ClientArea->autoFillBackground());
        QCOMPARE(form.menuBar(), form.MainMenu1);
    }

    // The designed outer bounds the window restores to: the place from the layout's own
    // property, the size from the form's.
    void restoredBoundsComeFromTheLayout() {
        TMainForm form;
        QCOMPARE(form.RestoredPlace(), QPoint(216, 123));
        const QList<TRestoredBounds*> restored = form.findChildren<TRestoredBounds*>();
        // The count comes before first(), which must not be called on an empty list; a failed
        // QCOMPARE leaves the test at once.
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored.first()->OuterBounds(), QRect(216, 123, 831, 645));
    }

    void componentsInCreationOrder() {
        TMainForm form;
        QCOMPARE(ChildNames(form.ClientArea),
                 (QStringList{"BoardImage1", "FilterPanel", "RadioPanel1"}));
        QCOMPARE(ChildNames(form.BoardImage1), (QStringList{"FilterHighlight", "BoardHighlight1"}));
        // The lists are compared in order, and the order is not that of the numbers: jumper0 comes
        // after jumper7, FilterCheck3 before FilterCheck2 and FilterCheck7 before FilterCheck6.
        // Sorting the expected names would break the test.
        QCOMPARE(ChildNames(form.FilterPanel),
                 (QStringList{"Label6", "Label7", "jumper1", "jumper2", "jumper3", "jumper4",
                              "jumper5", "jumper6", "jumper7", "jumper0", "FilterCheck0",
                              "FilterCheck1", "FilterCheck3", "FilterCheck2", "FilterCheck4",
                              "FilterCheck5", "FilterCheck7", "FilterCheck6"}));
        QVERIFY(ChildNames(form.RadioPanel1).isEmpty());
    }

    // Bounds are relative to the control's parent: the highlights count from the board image, the
    // labels, jumpers and check boxes from the filter panel. The same numbers stand again in the
    // test of the bare layout, so a change of the design has to be made in both.
    void componentClassesAndBounds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("BoardImage1") << "BoardImage1"
                                     << "TBoardImage" << QRect(134, 34, 600, 553);
        QTest::newRow("FilterHighlight") << "FilterHighlight"
                                         << "TBoardHighlight" << QRect(320, 312, 97, 29);
        QTest::newRow("BoardHighlight1") << "BoardHighlight1"
                                         << "TBoardHighlight" << QRect(32, 144, 97, 233);
        QTest::newRow("FilterPanel") << "FilterPanel"
                                     << "TRadioPanel" << QRect(448, 38, 329, 163);
        QTest::newRow("RadioPanel1") << "RadioPanel1"
                                     << "TRadioPanel" << QRect(8, 472, 194, 9);
        QTest::newRow("Label6") << "Label6"
                                << "QLabel" << QRect(264, 64, 25, 13);
        QTest::newRow("Label7") << "Label7"
                                << "QLabel" << QRect(96, 64, 25, 13);
        // Jumper 0 is the rightmost and the places step left by 16, so jumper k stands at 240 - 16
        // * k. With a width of 18, neighbours overlap by two pixels: jumper 1 covers 224 to 241
        // and jumper 0 starts at 240.
        const int jumperLeft[8] = {240, 224, 208, 192, 176, 160, 144, 128};
        for (int k = 0; k < 8; ++k) {
            const QString jumper = QStringLiteral("jumper%1").arg(k);
            QTest::newRow(qPrintable(jumper))
                << jumper << "TTwoJumper" << QRect(jumperLeft[k], 64, 18, 34);
            const QString check = QStringLiteral("FilterCheck%1").arg(k);
            // The check boxes run downwards as k grows: FilterCheck0 has its top at 16,
            // FilterCheck7 at 16 + 16 * 7 = 128.
            QTest::newRow(qPrintable(check))
                << check << "TCheckBox" << QRect(16, 16 + 16 * k, 65, 17);
        }
    }
    void componentClassesAndBounds() {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, bounds);
        TMainForm form;
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        // The meta-object names the class the object was really created as, so a plain QCheckBox
        // in place of a TCheckBox fails here even though the lookup by QWidget finds it.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // A caption wider in the substituted font than in the designed one grows the control
        // away from its aligned edge; everything else stays as laid out.
        const QRect shown = widget->geometry();
        QCOMPARE(shown.top(), bounds.top());
        QCOMPARE(shown.height(), bounds.height());
        QVERIFY(shown.width() >= bounds.width());
        // Label7 is right-aligned and so grows to the left. Designed at left 96 and width 25, its
        // right() is 96 + 25 - 1 = 120; widened to 31 it would have to start at 90 to keep that
        // edge. The other controls keep their left edge.
        if (name == QLatin1String("Label7"))
            QCOMPARE(shown.right(), bounds.right());
        else
            QCOMPARE(shown.left(), bounds.left());
        if (shown.width() == bounds.width())
            QCOMPARE(shown, bounds);
    }

    // The layout itself holds the designed bounds exactly; only the caption fitting of the
    // program may widen a control afterwards (above).
    void layoutHoldsTheDesignedBoundsExactly() {
        // A plain QMainWindow takes the layout, so no TMainForm constructor runs and nothing can
        // fit the captions. That is why widths are compared for equality here and only as a
        // minimum in the test above.
        QMainWindow window;
        Ui::MainForm layout;
        layout.setupUi(&window);
        // The list copies the layout's pointers, so it has to be built after setupUi() has filled
        // them.
        const QList<QPair<QWidget*, QRect>> designed{
            {layout.BoardImage1, QRect(134, 34, 600, 553)},
            {layout.FilterHighlight, QRect(320, 312, 97, 29)},
            {layout.BoardHighlight1, QRect(32, 144, 97, 233)},
            {layout.FilterPanel, QRect(448, 38, 329, 163)},
            {layout.RadioPanel1, QRect(8, 472, 194, 9)},
            {layout.Label6, QRect(264, 64, 25, 13)},
            {layout.Label7, QRect(96, 64, 25, 13)},
        };
        for (const auto& [widget, bounds] : designed)
            QCOMPARE(widget->geometry(), bounds);
        const int jumperLeft[8] = {240, 224, 208, 192, 176, 160, 144, 128};
        for (int k = 0; k < 8; ++k) {
            const QString jumper = QStringLiteral("jumper%1").arg(k);
            const QString check = QStringLiteral("FilterCheck%1").arg(k);
            QCOMPARE(window.findChild<QWidget*>(jumper)->geometry(),
                     QRect(jumperLeft[k], 64, 18, 34));
            QCOMPARE(window.findChild<QWidget*>(check)->geometry(), QRect(16, 16 + 16 * k, 65, 17));
        }
    }

    // The program's icon, every size of it, goes to the windows that stay, whether they are built
    // before it comes or after; the application keeps none, and the filter popup shows only its
    // small sizes.
    void programIconGoesToTheWindowsThatStay_data() {
        QTest::addColumn<bool>("windowsBuiltFirst");
        QTest::newRow("windows built before the icon comes") << true;
        QTest::newRow("icon given before the windows are built") << false;
    }

    void programIconGoesToTheWindowsThatStay() {
        QFETCH(bool, windowsBuiltFirst);
        TApplication::Instance()->setOnIdle(nullptr);
        TMainForm form;
        TApplication::Instance()->setMainForm(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QIcon icon;
        QList<QSize> all;
        // The sides ascend and "all" is filled in the same order as the icon. The comparisons
        // below depend on this, because lists of sizes are equal only when their order agrees too.
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(side, side);
            // A new QPixmap has undefined contents until it is filled.
            pixmap.fill(Qt::darkBlue);
            icon.addPixmap(pixmap);
            all.append(QSize(side, side));
        }
        // Just one of the two BuildWindows() calls runs in a data row, either before or after
        // SetProgramIcon(); the checks that follow are the same for both orders.
        if (windowsBuiltFirst)
            form.SetSup->BuildWindows();
        SetProgramIcon(&form, icon);
        if (!windowsBuiltFirst)
            form.SetSup->BuildWindows();

        // A widget without an icon of its own can fall back to the application's. With that one
        // null, the sizes found on the windows below cannot have come from there.
        QVERIFY(QApplication::windowIcon().isNull());
        const QList<QWidget*> staying{&form, form.SetSup->HelpForm(), form.SetSup->TechForm()};
        for (QWidget* window : staying)
            QCOMPARE(window->windowIcon().availableSizes(), all);
        form.FilterHighlight->CMMouseEnter(WParamFromPlatform);
        TPopupForm* popup = form.FilterHighlight->Popup();
        // windowHandle() is null until a widget has a native window, and the icon check below
        // reads the icon through it.
        QVERIFY(popup && popup->windowHandle());
        // Up to 32 x 32: the popup's small sizes.
        QCOMPARE(popup->windowHandle()->icon().availableSizes(), all.mid(0, 4));
        popup->hide();
        // The form is a local that is destroyed when the test ends, while the application object
        // lives on, so its pointer is taken back first.
        TApplication::Instance()->setMainForm(nullptr);
    }

    // Closed and chosen again from the Help menu, Technical Support shows where it was; chosen
    // while it is showing, nothing changes.
    void technicalSupportShownAgainByItsCommand() {
        TApplication::Instance()->setOnIdle(nullptr);
        TMainForm form;
        TApplication::Instance()->setMainForm(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetSup->BuildWindows();
        TTechForm* tech = form.SetSup->TechForm();
        QVERIFY(tech && tech->isHidden());
        form.TechnicalSupport1->trigger();
        QVERIFY(tech->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(tech));
        // The offset takes the window away from the place it first opened at. Without it, a
        // command that put the window back to its opening place would pass unnoticed.
        tech->move(tech->pos() + QPoint(37, 21));
        // Read back after the move instead of computed, so later comparisons use the position the
        // window itself reports.
        const QPoint place = tech->pos();
        form.TechnicalSupport1->trigger();
        QCOMPARE(tech->pos(), place);
        // Closes through the window's own button, so the last trigger meets a window that was
        // shown, moved and closed, not one that is still unshown as at the first trigger.
        tech->CloseButton()->click();
        QVERIFY(tech->isHidden());
        form.TechnicalSupport1->trigger();
        QVERIFY(tech->isVisible());
        QCOMPARE(tech->pos(), place);
    }

    // Every window of the program counts in a group's test for its popup: an htOptions spot
    // titled like the main window (Tag 0) takes it for its popup and never gets one; the same
    // title on a spot of another type does.
    void optionsSpotTitledLikeTheMainWindowGetsNoPopup() {
        TApplication::Instance()->setOnIdle(nullptr);
        TMainForm form;
        // The board image is the parent and owns both spots, so they go with the form.
        auto* options = new TBoardHighlight(form.BoardImage1);
        options->setGeometry(400, 400, 40, 40);
        options->setHighlightType(htOptions);
        options->setTitle(QStringLiteral("Setup"));
        // The highlight type stays at its default here. Title and parent match the first spot,
        // which leaves the type as the difference under test.
        auto* settings = new TBoardHighlight(form.BoardImage1);
        settings->setGeometry(450, 400, 40, 40);
        settings->setTitle(QStringLiteral("Setup"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.property("Tag").toInt(), 0);
        options->CMMouseEnter(WParamFromPlatform);
        QVERIFY(!options->Popup());
        // Shows that the spot did take the mouse-enter, so the missing popup is not the result of
        // an ignored call.
        QVERIFY(options->Hovered());
        settings->CMMouseEnter(WParamFromPlatform);
        QVERIFY(settings->Popup() && settings->Popup()->isVisible());
        settings->Popup()->close();
    }

    void componentValues() {
        TMainForm form;
        QCOMPARE(form.BoardImage1->First(), form.FilterHighlight);
        QCOMPARE(form.BoardImage1->Menu(), form.MainMenu1);
        QVERIFY(!form.BoardImage1->AutoSize());
        QVERIFY(form.BoardImage1->Stretch());
        QVERIFY(form.BoardImage1->CenterOnForm());
        QVERIFY(form.BoardImage1->Scale());
        QVERIFY(!form.BoardImage1->Center());
        QVERIFY(!form.BoardImage1->Transparent());
        // The picture is as large as the designed bounds of BoardImage1, 600 x 553, so at the
        // designed size stretching leaves it unscaled.
        QCOMPARE(form.BoardImage1->Picture()->Width(), 600);
        QCOMPARE(form.BoardImage1->Picture()->Height(), 553);

        QCOMPARE(form.FilterHighlight->Title(), QStringLiteral("Manual &Filter Selection"));
        QCOMPARE(form.FilterHighlight->HighlightType(), htSettings);
        QCOMPARE(form.FilterHighlight->RadioPanel(), form.FilterPanel);
        QCOMPARE(form.BoardHighlight1->Title(), QString());
        QCOMPARE(form.BoardHighlight1->HighlightType(), htOptions);
        QCOMPARE(form.BoardHighlight1->RadioPanel(), form.RadioPanel1);

        QVERIFY(form.FilterPanel->isHidden());
        QVERIFY(form.RadioPanel1->isHidden());
        QVERIFY(!form.FilterPanel->RadioEnabled());
        // The size check guards at(4), the fifth and last line, which would be out of range in a
        // shorter list.
        QCOMPARE(form.FilterPanel->Lines().size(), 5);
        QCOMPARE(form.FilterPanel->Lines().at(4),
                 QStringLiteral("When Filters are set input signals above 200 HZ are rejected."));
        QCOMPARE(form.RadioPanel1->Lines(),
                 QStringList{QStringLiteral("This card uses a 40 pin D-SUB connector.")});
    }

    void filterPanelContent() {
        TMainForm form;
        QCOMPARE(form.Label6->text(), QStringLiteral("FLT0"));
        QCOMPARE(form.Label7->text(), QStringLiteral("FLT7"));
        // alignment() holds horizontal and vertical flags together; the mask removes the vertical
        // part, which is tested separately for Label6 below.
        QCOMPARE(form.Label6->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(form.Label7->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY(form.Label6->alignment() & Qt::AlignVCenter);
        const QList<TTwoJumper*> jumpers = form.Jumpers();
        const QList<TCheckBox*> checks = form.FilterChecks();
        for (int k = 0; k < 8; ++k) {
            // Only jumper 0 is turned to the left.
            QCOMPARE(jumpers[k]->Orientation(), k == 0 ? otLeft : otRight);
            QVERIFY(!jumpers[k]->Closed());
            // Captions count from 1 while names, tags and list positions count from 0: for k = 7
            // the control is FilterCheck7 with Tag 7 and the caption "Filter 8".
            QCOMPARE(checks[k]->text(), QStringLiteral("Filter %1").arg(k + 1));
            QCOMPARE(checks[k]->Tag(), k);
            QVERIFY(!checks[k]->isChecked());
            QVERIFY(!checks[k]->isTristate());
        }
        // Tab order runs down the column, Filter 1 to Filter 8.
        for (int k = 0; k < 7; ++k) {
            // The focus chain also contains widgets that Tab passes over, so those with NoFocus
            // are skipped until the next real stop. Creation order alone would not pass, as
            // FilterCheck3 is created before FilterCheck2. The loop ends at k = 6 because the last
            // box has no successor in the column.
            QWidget* next = checks[k]->nextInFocusChain();
            while (next && next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            QCOMPARE(next, checks[k + 1]);
        }
    }

    void captionsAreNotClipped() {
        TMainForm form;
        TApplication::Instance()->setOnIdle(nullptr);
        for (QWidget* control : form.FilterPanel->findChildren<QWidget*>()) {
            // sizeHint() is measured with the font really in use, so this catches a caption that
            // outgrew its designed width after a font substitution.
            if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(),
                         qPrintable(control->objectName()));
        }
    }

    void menuBar() {
        TMainForm form;
        // The ampersands belong to the expected captions: they mark the mnemonic letter, so moving
        // one changes the keyboard access and fails the test.
        QCOMPARE(Captions(form.MainMenu1->actions()), (QStringList{"&File", "&Help"}));
        QCOMPARE(Captions(form.File1->actions()), QStringList{"&Exit"});
        QCOMPARE(Captions(form.Help1->actions()),
                 (QStringList{"H&ow to use this program", "&Technical Support"}));
        QCOMPARE(form.File1->objectName(), QStringLiteral("File1"));
        QCOMPARE(form.Exit2->objectName(), QStringLiteral("Exit2"));
        QCOMPARE(form.Howtousethisprogram1->objectName(), QStringLiteral("Howtousethisprogram1"));
        QCOMPARE(form.TechnicalSupport1->objectName(), QStringLiteral("TechnicalSupport1"));
    }

    void noPropertyBecameDynamic() {
        TMainForm form;
        const QList<QObject*> components = form.findChildren<QObject*>();
        // Keeps the loop below from passing on an empty or nearly empty list.
        QVERIFY(components.size() > 30);
        // Setting a property the class does not declare makes Qt store it as a dynamic one on that
        // object instead of calling a setter. A misspelt or undeclared name in the layout
        // therefore shows up here, with the object and the property in the message.
        for (const QObject* component : components)
            QVERIFY2(component->dynamicPropertyNames().isEmpty(),
                     qPrintable(component->objectName() + QLatin1String(": ") +
                                QString::fromLatin1(component->dynamicPropertyNames().join(','))));
        // findChildren() does not return the form itself, so it is checked separately.
        QVERIFY(form.dynamicPropertyNames().isEmpty());
    }

    void supporterCreatedWithTemplateValues() {
        TMainForm form;
        QVERIFY(form.SetSup);
        QCOMPARE(form.SetSup->objectName(), QStringLiteral("SetSup"));
        QCOMPARE(form.SetSup->CompanyName(), QStringLiteral("NORVALE"));
        QCOMPARE(form.SetSup->CardNameA(), QStringLiteral("TK-4108"));
        QCOMPARE(form.SetSup->CardNameB(), QStringLiteral("TK-4208"));
        QVERIFY(!form.SetSup->CallHow().isEmpty());
        QCOMPARE(int(form.SetSup->Channels()), 0);
        QVERIFY(form.SetSup->ChangeButtons());
        QVERIFY(!form.SetSup->UseCardNameB());
        QVERIFY(!form.SetSup->MultiPort());
        QVERIFY(form.SetSup->bSeries());
        // The supporter hooked its build into the idle event by itself.
        QVERIFY(TApplication::Instance()->OnIdle());
        TApplication::Instance()->setOnIdle(nullptr);
    }

    void helpCommandsBeforeBuildDoNothing() {
        TMainForm form;
        // Cleared after the form is constructed, because construction hooks the build into the
        // idle event. With the hook gone, the commands below meet a supporter whose windows are
        // not built.
        TApplication::Instance()->setOnIdle(nullptr);
        form.Howtousethisprogram1->trigger();
        form.TechnicalSupport1->trigger();
        form.DisplayClick(&form);
        QVERIFY(!form.SetSup->HelpForm());
        QVERIFY(!form.SetSup->TechForm());
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code compiled in the same unit.
SETUP_TEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
