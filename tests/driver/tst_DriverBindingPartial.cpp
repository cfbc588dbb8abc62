#include "DriverProbe.h"
#include "LLQUELDRV.h"

#include <QTest>

using namespace DriverProbe;

// The loader finds a driver library that lacks WDGPet. The cases run in order within one process,
// as the binding's state does.
class TestDriverBindingPartial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void missingNameLeavesDriverUnavailable();
    void failedLoadKeepsEarlierSlots();
    void retryLooksUpEveryNameAgain();

private:
    static QStringList NamesFound();
};

QStringList TestDriverBindingPartial::NamesFound() {
    QStringList names = ExpectedEntryPointNames();
    names.removeOne(QStringLiteral("WDGPet"));
    return names;
}

void TestDriverBindingPartial::initTestCase() {
    QVERIFY2(qEnvironmentVariable("LD_LIBRARY_PATH") == QStringLiteral(DRIVER_SEARCH_DIR),
             "run through ctest, which sets the loader's search path to " DRIVER_SEARCH_DIR);
    QVERIFY(!DriverLoaded());
}

void TestDriverBindingPartial::missingNameLeavesDriverUnavailable() {
    ClearLoaderLog();
    const QByteArray output = OutputDuring([] { LLQUELDRV::LoadDriverLibrary(); });

    QVERIFY(!LLQUELDRV::DriverAvailable);
    QCOMPARE(output, QByteArray());
    // The miss at WDGPet (the twelfth name) stops nothing: every later name is looked up too.
    QCOMPARE(LookedUpNames(), ExpectedEntryPointNames());
    QCOMPARE(BoundNames(), NamesFound());
    QVERIFY(!LLQUELDRV::WDGPet);
    QVERIFY(DriverLoaded());
    QCOMPARE(LoadedDriverFiles().size(), 1);
    QVERIFY(LoadedDriverFiles().constFirst().startsWith(QStringLiteral(DRIVER_SEARCH_DIR "/")));
    QCOMPARE(FakeEntryCalls(), 0);
}

void TestDriverBindingPartial::failedLoadKeepsEarlierSlots() {
    const auto before = NamedSlots();

    ClearLoaderLog();
    SetLoaderRefuses(true);
    LLQUELDRV::LoadDriverLibrary();
    SetLoaderRefuses(false);

    QCOMPARE(OpenedNames(), QStringList{QStringLiteral("libqueldrv.so")});
    QCOMPARE(LookedUpNames(), QStringList());
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QVERIFY(NamedSlots() == before);
    QCOMPARE(BoundNames(), NamesFound());
}

void TestDriverBindingPartial::retryLooksUpEveryNameAgain() {
    ClearLoaderLog();
    LLQUELDRV::LoadDriverLibrary();

    // The loader hands back the library it already holds, so the outcome cannot change here, but
    // the call does load and look up everything again rather than keep the earlier answer.
    QCOMPARE(OpenedNames(), QStringList{QStringLiteral("libqueldrv.so")});
    QCOMPARE(LookedUpNames(), ExpectedEntryPointNames());
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QCOMPARE(BoundNames(), NamesFound());
    QCOMPARE(LoadedDriverFiles().size(), 1);
    QCOMPARE(FakeEntryCalls(), 0);
}

QTEST_GUILESS_MAIN(TestDriverBindingPartial)
#include "tst_DriverBindingPartial.moc"
