/*
 * Follows a successful binding from a process without the driver to one with every slot filled.
 * The early cases confirm the empty starting state and check the binding's name table against an
 * independently written list. completeLibraryBindsEverySlot then performs the load that the
 * remaining cases rely on: they call GetNumCards through its slot and check that a second load
 * request changes nothing.
 */
#include "DriverProbe.h"
#include "LLQUELDRV.h"

#include <QTest>

#include <limits>

using namespace DriverProbe;

// The loader finds a complete driver library. The cases run in order within one process, as the
// binding's state does.
class TestDriverBindingComplete : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, so moving the loading case below the
    // GetNumCards cases would make their DriverAvailable check fail.
    void initTestCase();
    void tableListsTheDriverExports();
    void completeLibraryBindsEverySlot();
    void getNumCardsAnswersThroughItsSlot_data();
    void getNumCardsAnswersThroughItsSlot();
    void callAfterBindingReturnsAtOnce();
};

void TestDriverBindingComplete::initTestCase() {
    // The loader reads this variable when the process starts, so setting it from here would come
    // too late.
    QVERIFY2(qEnvironmentVariable("LD_LIBRARY_PATH") == QStringLiteral(DRIVER_SEARCH_DIR),
             "run through ctest, which sets the loader's search path to " DRIVER_SEARCH_DIR);
    QVERIFY(!DriverLoaded());
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QCOMPARE(BoundNames(), QStringList());
}

void TestDriverBindingComplete::tableListsTheDriverExports() {
    QStringList slotNames;
    for (const auto& slot : NamedSlots())
        slotNames.append(slot.first);
    QCOMPARE(slotNames, ExpectedEntryPointNames());

    QStringList names;
    for (const char* name : LLQUELDRV::EntryPointNames())
        names.append(QString::fromLatin1(name));
    QCOMPARE(names, ExpectedEntryPointNames());
}

void TestDriverBindingComplete::completeLibraryBindsEverySlot() {
    ClearLoaderLog();
    const QByteArray output = OutputDuring([] { LLQUELDRV::LoadDriverLibrary(); });

    QVERIFY(LLQUELDRV::DriverAvailable);
    QCOMPARE(output, QByteArray());
    QCOMPARE(OpenedNames(), QStringList{QStringLiteral("libqueldrv.so")});
    QCOMPARE(LookedUpNames(), ExpectedEntryPointNames());
    // Each slot must hold the export of its own name, not merely some function.
    const auto namedSlots = NamedSlots();
    for (const auto& [name, proc] : namedSlots) {
        const QByteArray exportName = name.toLatin1();
        QVERIFY2(proc != nullptr, exportName.constData());
        // Comparing addresses exposes swapped slots, which a null check alone would let through.
        QVERIFY2(proc == ExportOf(exportName.constData()), exportName.constData());
    }
    // Indexed access must agree with the named variables: index 11 has to give the same pointer as
    // WDGPet.
    for (std::size_t i = 0; i < LLQUELDRV::EntryPointCount; ++i)
        QVERIFY(LLQUELDRV::EntryPoint(i) == namedSlots.at(static_cast<qsizetype>(i)).second);
    // Binding may look names up but must not call them. The control can be used here because the
    // library is now loaded.
    QCOMPARE(FakeEntryCalls(), 0);
}

void TestDriverBindingComplete::getNumCardsAnswersThroughItsSlot_data() {
    QTest::addColumn<std::int32_t>("cards");
    QTest::newRow("no card") << std::int32_t{0};
    QTest::newRow("two cards") << std::int32_t{2};
    // A negative answer must come back unchanged, not be turned into zero or an unsigned count.
    QTest::newRow("driver error") << std::int32_t{-1};
    QTest::newRow("largest count") << std::numeric_limits<std::int32_t>::max();
}

void TestDriverBindingComplete::getNumCardsAnswersThroughItsSlot() {
    QFETCH(std::int32_t, cards);
    QVERIFY(LLQUELDRV::DriverAvailable);
    FakeSetNumCards(cards);
    // The count builds up over the data rows, so only the difference of one is meaningful.
    const int callsBefore = FakeGetNumCardsCalls();

    QCOMPARE(LLQUELDRV::GetNumCards(), cards);
    QCOMPARE(FakeGetNumCardsCalls(), callsBefore + 1);
}

void TestDriverBindingComplete::callAfterBindingReturnsAtOnce() {
    // Snapshots taken before the second call make any rebinding or stray driver call visible
    // afterwards.
    const auto before = NamedSlots();
    const int entryCallsBefore = FakeEntryCalls();

    ClearLoaderLog();
    LLQUELDRV::LoadDriverLibrary();

    QCOMPARE(OpenedNames(), QStringList());
    QCOMPARE(LookedUpNames(), QStringList());
    QVERIFY(LLQUELDRV::DriverAvailable);
    QVERIFY(NamedSlots() == before);
    QCOMPARE(FakeEntryCalls(), entryCallsBefore);
}

QTEST_GUILESS_MAIN(TestDriverBindingComplete)
#include "tst_DriverBindingComplete.moc"
