#include "DriverProbe.h"
#include "LLQUELDRV.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace DriverProbe;

// Starts on a computer without the driver: the only directory on the loader's search path is
// empty, while the working directory holds a complete driver library that must never be taken.
// The driver is then installed on the search path, so the cases run in order within one process,
// as the binding's state does.
class TestDriverBindingMissing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noLibraryLeavesEverythingUnbound();
    void workingDirectoryIsNeverSearched();
    void retryAfterMissTriesAgain();
    void libraryInstalledLaterIsBound();
    void callAfterBindingReturnsAtOnce();

private:
    QString SearchedLibrary() const { return QStringLiteral(DRIVER_SEARCH_DIR "/libqueldrv.so"); }

    QTemporaryDir FWorkingDir;
};

void TestDriverBindingMissing::initTestCase() {
    QVERIFY2(qEnvironmentVariable("LD_LIBRARY_PATH") == QStringLiteral(DRIVER_SEARCH_DIR),
             "run through ctest, which sets the loader's search path to " DRIVER_SEARCH_DIR);
    QVERIFY2(QDir(QStringLiteral(DRIVER_SEARCH_DIR)).exists(),
             "the search directory must exist before the process starts; configure again");
    QFile::remove(SearchedLibrary());

    QVERIFY(FWorkingDir.isValid());
    const QString planted = FWorkingDir.filePath(QStringLiteral("libqueldrv.so"));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_COMPLETE_LIBRARY), planted));
    QVERIFY(QDir::setCurrent(FWorkingDir.path()));
}

void TestDriverBindingMissing::noLibraryLeavesEverythingUnbound() {
    ClearLoaderLog();
    const QByteArray output = OutputDuring([] { LLQUELDRV::LoadDriverLibrary(); });

    QVERIFY(!LLQUELDRV::DriverAvailable);
    QCOMPARE(BoundNames(), QStringList());
    QCOMPARE(output, QByteArray());
    QCOMPARE(OpenedNames(), QStringList{QStringLiteral("libqueldrv.so")});
    QCOMPARE(LookedUpNames(), QStringList());
    // Nothing was loaded, so no driver code (GetNumCards included) can have run.
    QVERIFY(!DriverLoaded());
    QCOMPARE(LoadedDriverFiles(), QStringList());
}

void TestDriverBindingMissing::workingDirectoryIsNeverSearched() {
    QVERIFY(QFile::exists(QDir::current().filePath(QStringLiteral("libqueldrv.so"))));

    ClearLoaderLog();
    LLQUELDRV::LoadDriverLibrary();

    for (const QString& name : OpenedNames())
        QVERIFY2(!name.contains(QLatin1Char('/')), qPrintable(name));
    QVERIFY(!LLQUELDRV::DriverAvailable);
    QCOMPARE(BoundNames(), QStringList());
    QCOMPARE(LoadedDriverFiles(), QStringList());
}

void TestDriverBindingMissing::retryAfterMissTriesAgain() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        ClearLoaderLog();
        LLQUELDRV::LoadDriverLibrary();
        QCOMPARE(OpenedNames(), QStringList{QStringLiteral("libqueldrv.so")});
        QVERIFY(!LLQUELDRV::DriverAvailable);
    }
}

void TestDriverBindingMissing::libraryInstalledLaterIsBound() {
    QVERIFY(QFile::copy(QStringLiteral(FAKE_COMPLETE_LIBRARY), SearchedLibrary()));

    ClearLoaderLog();
    LLQUELDRV::LoadDriverLibrary();

    QVERIFY(LLQUELDRV::DriverAvailable);
    QCOMPARE(BoundNames(), ExpectedEntryPointNames());
    QCOMPARE(LookedUpNames(), ExpectedEntryPointNames());
    QCOMPARE(LoadedDriverFiles(), QStringList{QFileInfo(SearchedLibrary()).absoluteFilePath()});
    QCOMPARE(FakeEntryCalls(), 0);
}

void TestDriverBindingMissing::callAfterBindingReturnsAtOnce() {
    QVERIFY(LLQUELDRV::DriverAvailable);
    const auto before = NamedSlots();
    // Even with the file gone, a bound driver needs nothing more from the loader.
    QVERIFY(QFile::remove(SearchedLibrary()));

    ClearLoaderLog();
    LLQUELDRV::LoadDriverLibrary();

    QCOMPARE(OpenedNames(), QStringList());
    QCOMPARE(LookedUpNames(), QStringList());
    QVERIFY(LLQUELDRV::DriverAvailable);
    QVERIFY(NamedSlots() == before);
}

QTEST_GUILESS_MAIN(TestDriverBindingMissing)
#include "tst_DriverBindingMissing.moc"
