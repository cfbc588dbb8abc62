#pragma once

#include "LLQUELDRV.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

// What the binding tests observe from outside the binding: the loader calls it made (recorded by
// wrapping dlopen and dlsym at link time), which driver library the process holds, what it wrote,
// and the fake driver's own controls.
namespace DriverProbe {

// The driver's export names in their lookup order, written out independently of the binding.
QStringList ExpectedEntryPointNames();

void ClearLoaderLog();
// While set, the recorded dlopen fails as a loader does when it cannot map a library.
void SetLoaderRefuses(bool refuses);
// File names passed to dlopen, and symbol names passed to dlsym, since the last ClearLoaderLog.
QStringList OpenedNames();
QStringList LookedUpNames();

// Paths of every loaded object whose file is named libqueldrv.so.
QStringList LoadedDriverFiles();
// Whether the loader holds a library under the driver's name (asked without loading anything).
bool DriverLoaded();

// Every slot read through its own variable, paired with the export name it is meant to hold.
QList<QPair<QString, LLQUELDRV::TDriverProc>> NamedSlots();
// The names whose slot variables hold a function, in lookup order.
QStringList BoundNames();
// The loaded driver's own export of that name, looked up by the test, or nullptr.
LLQUELDRV::TDriverProc ExportOf(const char* name);

// Everything written to standard output and standard error while action runs.
QByteArray OutputDuring(const std::function<void()>& action);

// Controls of the fake driver library; the library must be loaded.
void FakeSetNumCards(std::int32_t count);
int FakeGetNumCardsCalls();
int FakeEntryCalls();

} // namespace DriverProbe
