// The plugin that offers the setup controls to Qt Designer, loaded as Designer loads it.
#include "TComponentState.h"
#include "TestMain.h"

#include <QMetaProperty>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {
// The plugin carries its own copy of the controls, so they are told apart by class name.
QMetaProperty PropertyOf(const QWidget* widget, const char* name) {
    // An unknown name gives index -1, and property(-1) gives an invalid QMetaProperty rather than
    // a crash, so callers test isValid() before relying on the rest.
    const QMetaObject* meta = widget->metaObject();
    return meta->property(meta->indexOfProperty(name));
}
} // namespace

// Qt Test runs initTestCase() first and skips the other tests if it fails, so they can take a
// loaded plugin and a filled FWidgets for granted. A slot ending in _data supplies the rows for
// the test of the same name, which then runs once for each row.
class TestDesignerPlugin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offersTheFourControls();
    void createsControlsInDesignMode_data();
    void createsControlsInDesignMode();
    void propertiesAsDesignerEditsThem_data();
    void propertiesAsDesignerEditsThem();
    void iconsShowTheControls();
    void ownPropertiesHaveStandardSettersAndNotify();
    void namesAndPathsAreNotTranslated_data();
    void namesAndPathsAreNotTranslated();

private:
    QDesignerCustomWidgetInterface* Find(const QString& name) const;

    QPluginLoader FLoader;
    // Borrowed from the plugin's collection object: the tests never delete these, and they are
    // usable only while the plugin stays loaded.
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

void TestDesignerPlugin::initTestCase() {
    // The path comes from the environment, so the test has to be started with the variable set;
    // without it the run stops here with a message instead of a puzzling load error.
    const QString path = qEnvironmentVariable("SETUP_DESIGNER_PLUGIN");
    QVERIFY2(!path.isEmpty(), "SETUP_DESIGNER_PLUGIN names the built plugin");
    FLoader.setFileName(path);
    QVERIFY2(FLoader.load(), qPrintable(FLoader.errorString()));
    // The IID is read from the metadata embedded in the library, while the qobject_cast below asks
    // the live object. Both have to agree for the plugin to be recognised and then used.
    QCOMPARE(FLoader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(FLoader.instance());
    QVERIFY(collection);
    FWidgets = collection->customWidgets();
}

// Null when no control has that name. Tests that use the result unchecked depend on their rows
// naming controls the plugin really offers.
QDesignerCustomWidgetInterface* TestDesignerPlugin::Find(const QString& name) const {
    for (QDesignerCustomWidgetInterface* widget : FWidgets)
        if (widget->name() == name)
            return widget;
    return nullptr;
}

void TestDesignerPlugin::offersTheFourControls() {
    QStringList names;
    for (QDesignerCustomWidgetInterface* widget : FWidgets) {
        names.append(widget->name());
        QCOMPARE(widget->group(), QStringLiteral("Setup Controls"));
        // uic copies this path into the header it generates for a form, so it must be one a
        // program can include: for TTwoJumper it is SetupCtrls/TTwoJumper.h.
        QCOMPARE(widget->includeFile(),
                 QStringLiteral("SetupCtrls/") + widget->name() + QStringLiteral(".h"));
        QVERIFY(
            widget->domXml().contains(QStringLiteral("<widget class=\"%1\"").arg(widget->name())));
    }
    // Comparing whole lists catches a missing control, an extra one and a changed order alike. It
    // also comes before the look-ups below, which would otherwise dereference null for a missing
    // name.
    QCOMPARE(names, QStringList({QStringLiteral("TBoardImage"), QStringLiteral("TBoardHighlight"),
                                 QStringLiteral("TRadioPanel"), QStringLiteral("TTwoJumper")}));
    // Designer lets other widgets be dropped into a container, so the board and the panel must say
    // yes and the spot and the jumper no.
    QVERIFY(Find(QStringLiteral("TBoardImage"))->isContainer());
    QVERIFY(Find(QStringLiteral("TRadioPanel"))->isContainer());
    QVERIFY(!Find(QStringLiteral("TBoardHighlight"))->isContainer());
    QVERIFY(!Find(QStringLiteral("TTwoJumper"))->isContainer());
}

// Each size is checked twice, on the created widget and in the XML the plugin hands to Designer,
// so a new default size has to be changed in both places and here.
void TestDesignerPlugin::createsControlsInDesignMode_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("board") << QStringLiteral("TBoardImage") << QSize(105, 105);
    QTest::newRow("spot") << QStringLiteral("TBoardHighlight") << QSize(65, 65);
    QTest::newRow("panel") << QStringLiteral("TRadioPanel") << QSize(194, 100);
    QTest::newRow("jumper") << QStringLiteral("TTwoJumper") << QSize(34, 18);
}

void TestDesignerPlugin::createsControlsInDesignMode() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QDesignerCustomWidgetInterface* plugin = Find(name);
    QVERIFY(plugin);
    QWidget form;
    form.resize(400, 400);
    // The form becomes the parent and deletes the control at the end of the test, so there is
    // nothing to free here.
    QWidget* widget = plugin->createWidget(&form);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), name);
    QCOMPARE(widget->parentWidget(), &form);
    QCOMPARE(widget->size(), size);
    // The match is on literal text: for the jumper, the width element with 34 must be followed
    // directly by the height element with 18. Even a space or a line break between them in the
    // plugin's XML would fail.
    QVERIFY(plugin->domXml().contains(QStringLiteral("<width>%1</width><height>%2</height>")
                                          .arg(size.width())
                                          .arg(size.height())));
    // TComponentState is not a base of QWidget, so this is a cross-cast resolved at run time. It
    // succeeds only if the type information in the test and in the plugin counts as the same type.
    auto* state = dynamic_cast<TComponentState*>(widget);
    QVERIFY(state);
    QVERIFY(state->Designing());
    // Read as a stored form until the designer's loop runs again.
    QVERIFY(state->Loading());
    // QTRY_VERIFY processes events while it waits, which is what lets the state end. The check
    // before it must therefore run first, with no event processing since createWidget().
    QTRY_VERIFY(!state->Loading());
    // A panel, hidden at run time, stays on the form to be edited.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(widget->isVisible());
}

// An empty keys list marks a property compared by its meta type. Rows with keys are enumerations
// or flags; their type is -1, a filler that is never compared. The keys must stand in the order
// the enumeration declares them.
void TestDesignerPlugin::propertiesAsDesignerEditsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("keys");

    const QStringList none;
    QTest::newRow("board First") << QStringLiteral("TBoardImage") << QByteArray("First")
                                 << int(QMetaType::QString) << none;
    QTest::newRow("board Menu") << QStringLiteral("TBoardImage") << QByteArray("Menu")
                                << int(QMetaType::QString) << none;
    QTest::newRow("board Picture") << QStringLiteral("TBoardImage") << QByteArray("Picture")
                                   << int(QMetaType::QString) << none;
    QTest::newRow("spot RadioPanel") << QStringLiteral("TBoardHighlight")
                                     << QByteArray("RadioPanel") << int(QMetaType::QString) << none;
    QTest::newRow("spot HighlightType")
        << QStringLiteral("TBoardHighlight") << QByteArray("HighlightType") << -1
        << QStringList({QStringLiteral("htOptions"), QStringLiteral("htSettings"),
                        QStringLiteral("htCalibration")});
    QTest::newRow("panel Lines") << QStringLiteral("TRadioPanel") << QByteArray("Lines")
                                 << int(QMetaType::QStringList) << none;
    QTest::newRow("panel BevelOuter")
        << QStringLiteral("TRadioPanel") << QByteArray("BevelOuter") << -1
        << QStringList({QStringLiteral("bvNone"), QStringLiteral("bvLowered"),
                        QStringLiteral("bvRaised"), QStringLiteral("bvSpace")});
    QTest::newRow("panel FinalAnchors")
        << QStringLiteral("TRadioPanel") << QByteArray("FinalAnchors") << -1
        << QStringList({QStringLiteral("akLeft"), QStringLiteral("akTop"),
                        QStringLiteral("akRight"), QStringLiteral("akBottom")});
    QTest::newRow("jumper Orientation")
        << QStringLiteral("TTwoJumper") << QByteArray("Orientation") << -1
        << QStringList({QStringLiteral("otUp"), QStringLiteral("otDown"), QStringLiteral("otLeft"),
                        QStringLiteral("otRight")});
    QTest::newRow("jumper BorderStyle")
        << QStringLiteral("TTwoJumper") << QByteArray("BorderStyle") << -1
        << QStringList({QStringLiteral("bsNone"), QStringLiteral("bsSingle")});
}

void TestDesignerPlugin::propertiesAsDesignerEditsThem() {
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(int, type);
    QFETCH(QStringList, keys);
    QWidget form;
    // Created without a parent, so the unique_ptr is the sole owner and frees the control on every
    // way out, including a failed check that returns early.
    std::unique_ptr<QWidget> widget(Find(name)->createWidget(nullptr));
    const QMetaProperty meta = PropertyOf(widget.get(), property.constData());
    QVERIFY2(meta.isValid(), property.constData());
    QVERIFY(meta.isDesignable());
    QVERIFY(meta.isWritable());
    if (keys.isEmpty()) {
        QCOMPARE(meta.metaType().id(), type);
        return;
    }
    // Offered by the designer as a choice among the names, not as a number.
    QVERIFY(meta.isEnumType());
    QStringList names;
    for (int i = 0; i < meta.enumerator().keyCount(); ++i)
        names.append(QString::fromLatin1(meta.enumerator().key(i)));
    QCOMPARE(names, keys);
    // The designer writes what it offers: one name, or for a set of flags, any of them together.
    if (meta.enumerator().isFlag()) {
        // The first and last names are joined as Designer would write them, for FinalAnchors
        // akLeft|akBottom, and turned into one number. Two flags at once show that the property
        // takes a combination and not just a single name.
        const int value =
            meta.enumerator().keysToValue(qPrintable(keys.first() + "|" + keys.last()));
        QVERIFY(widget->setProperty(property.constData(), value));
        QCOMPARE(widget->property(property.constData()).toInt(), value);
        // Turned back into text, the number must give the same two names in the same order and no
        // others, or a saved form would read differently from what was chosen.
        QCOMPARE(QByteArray(meta.enumerator().valueToKeys(value)),
                 (keys.first() + "|" + keys.last()).toLatin1());
        return;
    }
    QVERIFY(widget->setProperty(property.constData(),
                                meta.enumerator().keyToValue(qPrintable(keys.last()))));
    // Expecting the index of the last name holds only for enumerations that count from 0 without
    // gaps: bvSpace, the last of four, must read back as 3. An enumeration with explicit values
    // would need another check.
    QCOMPARE(widget->property(property.constData()).toInt(), keys.size() - 1);
}

void TestDesignerPlugin::iconsShowTheControls() {
    // Each control is known in the widget box by what it draws: an icon in every size the box
    // uses, most of it drawn, and no two controls alike.
    QList<QImage> drawn;
    for (QDesignerCustomWidgetInterface* widget : FWidgets) {
        const QIcon icon = widget->icon();
        QCOMPARE(icon.availableSizes(),
                 QList<QSize>({QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48)}));
        // A fixed pixel format makes the alpha values readable and the comparison between icons
        // one of pixels, not of storage formats.
        const QImage image = icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // A pixel counts as drawn with any alpha above 0. For a 48 by 48 image the bound is 2304 /
        // 5, cut to 460 pixels, so an empty or nearly empty icon fails.
        QVERIFY2(opaque >= image.width() * image.height() / 5,
                 qPrintable(widget->name() + QStringLiteral(": %1 pixels drawn").arg(opaque)));
        for (const QImage& other : std::as_const(drawn))
            QVERIFY2(image != other, qPrintable(widget->name()));
        // Added only after the comparison, so an icon is never compared with itself; each one is
        // held against those before it, six pairs for four controls.
        drawn.append(image);
    }
}

// A setter named as Qt names them lets uic call it directly and Designer save the property as a
// standard one; a change signal lets a template and Designer's connections follow the value.
void TestDesignerPlugin::ownPropertiesHaveStandardSettersAndNotify() {
    for (QDesignerCustomWidgetInterface* plugin : FWidgets) {
        std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
        const QMetaObject* meta = widget->metaObject();
        // A class with no properties of its own would pass the loop below without a single check,
        // so that case is ruled out first.
        QVERIFY(meta->propertyCount() > meta->propertyOffset());
        // Starting at propertyOffset() leaves out what is inherited, since QWidget has read-only
        // properties and ones without a change signal that would fail here.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString what =
                plugin->name() + QLatin1Char('.') + QString::fromLatin1(property.name());
            QVERIFY2(property.isWritable(), qPrintable(what));
            QVERIFY2(property.hasStdCppSet(), qPrintable(what));
            QVERIFY2(property.hasNotifySignal(), qPrintable(what));
        }
    }
}

// The Title row is the counter-example: its text is shown to users and must stay translatable, so
// the test also fails if everything were marked as not translated. The plain literals arrive as
// QString because Qt Test converts them when they are streamed into a row.
void TestDesignerPlugin::namesAndPathsAreNotTranslated_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("translated");
    QTest::newRow("board First") << "TBoardImage"
                                 << "First" << false;
    QTest::newRow("board Menu") << "TBoardImage"
                                << "Menu" << false;
    QTest::newRow("board Picture") << "TBoardImage"
                                   << "Picture" << false;
    QTest::newRow("spot RadioPanel") << "TBoardHighlight"
                                     << "RadioPanel" << false;
    QTest::newRow("spot Title") << "TBoardHighlight"
                                << "Title" << true;
}

// What Designer stores as a text to translate, lupdate puts into the template's catalogue.
void TestDesignerPlugin::namesAndPathsAreNotTranslated() {
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(bool, translated);
    const QString untranslated =
        QStringLiteral("<stringpropertyspecification name=\"%1\" notr=\"true\" "
                       "type=\"singleline\"/>")
            .arg(property);
    // The XML is searched for the exact text, attribute order and spacing included. For First it
    // must be there; for Title it must be absent, hence the negation.
    QCOMPARE(Find(name)->domXml().contains(untranslated), !translated);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included below, after the full declaration.
SETUP_TEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
