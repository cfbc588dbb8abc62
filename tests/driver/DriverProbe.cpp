/*
 * Lets the binding tests watch the process loader and question the loaded driver independently of
 * the binding. Calls routed through the two __wrap_ functions leave their names in shared logs,
 * while the probe's own lookups use the __real_ functions and appear in neither log. A test
 * typically clears the logs, runs the binding, then compares the logs, a snapshot of the slots and
 * any captured output with what it expects. The logs and the refusal flag last for the whole
 * process, so they carry over from one test case to the next.
 */
#include "DriverProbe.h"

#include <QFileInfo>

#include <cstdio>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

QStringList OpenLog;
QStringList LookupLog;
bool LoaderRefuses = false;

} // namespace

// The test executables link with --wrap=dlopen and --wrap=dlsym, so the binding's calls land here
// first; the probe's own questions go straight to the real functions and are not recorded.
extern "C" {

void* __real_dlopen(const char* file, int mode);
void* __real_dlsym(void* handle, const char* name);

void* __wrap_dlopen(const char* file, int mode) {
    // Logged before the refusal check, so a refused attempt still shows up as one opened name. A
    // null file is legal for dlopen (it means the main program) and gets a visible entry of its
    // own.
    OpenLog.append(QString::fromLocal8Bit(file ? file : "(null)"));
    return LoaderRefuses ? nullptr : __real_dlopen(file, mode);
}

void* __wrap_dlsym(void* handle, const char* name) {
    // The name is recorded whether or not the symbol exists, which is how a test can see that
    // WDGPet was asked for in a library lacking it.
    LookupLog.append(QString::fromLocal8Bit(name));
    return __real_dlsym(handle, name);
}
}

namespace DriverProbe {

namespace {

// The binding holds its own reference for the rest of the process, so a pointer found through
// this short-lived extra reference stays valid after it is closed.
void* FindInDriver(const char* name) {
    // RTLD_NOLOAD gives a handle only if the library is already resident, so asking cannot itself
    // load the driver and upset a later DriverLoaded check.
    void* handle = __real_dlopen(LLQUELDRV::DriverLibraryName(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void* symbol = __real_dlsym(handle, name);
    dlclose(handle);
    return symbol;
}

// The cast is unchecked, so Proc must match the control's real signature. qFatal ends the test
// program when a control is used before the driver is loaded, instead of calling through null.
template <typename Proc> Proc FakeControl(const char* name) {
    void* symbol = FindInDriver(name);
    if (!symbol)
        qFatal("The fake driver library is not loaded or lacks %s", name);
    return reinterpret_cast<Proc>(symbol);
}

} // namespace

QStringList ExpectedEntryPointNames() {
    // Order matters, because tests compare this list element by element with the logged lookups:
    // WDGPet at index 11 must be the twelfth dlsym call.
    return {"GetNumCards",
            "QueryCardInfo",
            "QueryBARBase",
            "WaitForIRQ",
            "COSWaitForIRQ",
            "WDGHandleIRQ",
            "AbortRequest",
            "CloseCard",
            "WDGInit",
            "WDGSetTimeout",
            "WDGSetResetDuration",
            "WDGPet",
            "WDGReadTemp",
            "WDGReadStatus",
            "WDGStart",
            "WDGStop",
            "EmergencyReboot",
            "InPortB",
            "OutPortB",
            "InPort",
            "OutPort",
            "InPortL",
            "OutPortL",
            "InPortDWord",
            "OutPortDWord",
            "RelInPortB",
            "RelOutPortB",
            "RelInPort",
            "RelOutPort",
            "RelInPortL",
            "RelOutPortL",
            "RelInPortDWord",
            "RelOutPortDWord"};
}

// Leaves LoaderRefuses as it is; a test that sets the flag has to reset it.
void ClearLoaderLog() {
    OpenLog.clear();
    LookupLog.clear();
}

// Affects only wrapped calls. DriverLoaded and FindInDriver use the real dlopen and still answer
// truthfully while refusals are on.
void SetLoaderRefuses(bool refuses) {
    LoaderRefuses = refuses;
}

QStringList OpenedNames() {
    return OpenLog;
}

QStringList LookedUpNames() {
    return LookupLog;
}

QStringList LoadedDriverFiles() {
    QStringList files;
    // The callback must convert to a plain C function pointer, so the lambda captures nothing and
    // receives the list through the data argument.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const QString path = QString::fromLocal8Bit(info->dlpi_name);
            // Only the file name is compared, so a copy loaded from an unexpected directory is
            // listed too, and its path reveals where it came from.
            if (QFileInfo(path).fileName() == QLatin1String("libqueldrv.so"))
                static_cast<QStringList*>(data)->append(QFileInfo(path).absoluteFilePath());
            // Zero continues the walk, so a second loaded copy would also be found; any other
            // value would stop it.
            return 0;
        },
        &files);
    return files;
}

bool DriverLoaded() {
    void* handle = __real_dlopen(LLQUELDRV::DriverLibraryName(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

QList<QPair<QString, LLQUELDRV::TDriverProc>> NamedSlots() {
    using LLQUELDRV::TDriverProc;
    // The pointers are copied at the time of the call, so a list taken before a load can be
    // compared with one taken after it. GetNumCards needs the cast because its slot has a type of
    // its own.
    return {{QStringLiteral("GetNumCards"), reinterpret_cast<TDriverProc>(LLQUELDRV::GetNumCards)},
            {QStringLiteral("QueryCardInfo"), LLQUELDRV::QueryCardInfo},
            {QStringLiteral("QueryBARBase"), LLQUELDRV::QueryBARBase},
            {QStringLiteral("WaitForIRQ"), LLQUELDRV::WaitForIRQ},
            {QStringLiteral("COSWaitForIRQ"), LLQUELDRV::COSWaitForIRQ},
            {QStringLiteral("WDGHandleIRQ"), LLQUELDRV::WDGHandleIRQ},
            {QStringLiteral("AbortRequest"), LLQUELDRV::AbortRequest},
            {QStringLiteral("CloseCard"), LLQUELDRV::CloseCard},
            {QStringLiteral("WDGInit"), LLQUELDRV::WDGInit},
            {QStringLiteral("WDGSetTimeout"), LLQUELDRV::WDGSetTimeout},
            {QStringLiteral("WDGSetResetDuration"), LLQUELDRV::WDGSetResetDuration},
            {QStringLiteral("WDGPet"), LLQUELDRV::WDGPet},
            {QStringLiteral("WDGReadTemp"), LLQUELDRV::WDGReadTemp},
            {QStringLiteral("WDGReadStatus"), LLQUELDRV::WDGReadStatus},
            {QStringLiteral("WDGStart"), LLQUELDRV::WDGStart},
            {QStringLiteral("WDGStop"), LLQUELDRV::WDGStop},
            {QStringLiteral("EmergencyReboot"), LLQUELDRV::EmergencyReboot},
            {QStringLiteral("InPortB"), LLQUELDRV::InPortB},
            {QStringLiteral("OutPortB"), LLQUELDRV::OutPortB},
            {QStringLiteral("InPort"), LLQUELDRV::InPort},
            {QStringLiteral("OutPort"), LLQUELDRV::OutPort},
            {QStringLiteral("InPortL"), LLQUELDRV::InPortL},
            {QStringLiteral("OutPortL"), LLQUELDRV::OutPortL},
            {QStringLiteral("InPortDWord"), LLQUELDRV::InPortDWord},
            {QStringLiteral("OutPortDWord"), LLQUELDRV::OutPortDWord},
            {QStringLiteral("RelInPortB"), LLQUELDRV::RelInPortB},
            {QStringLiteral("RelOutPortB"), LLQUELDRV::RelOutPortB},
            {QStringLiteral("RelInPort"), LLQUELDRV::RelInPort},
            {QStringLiteral("RelOutPort"), LLQUELDRV::RelOutPort},
            {QStringLiteral("RelInPortL"), LLQUELDRV::RelInPortL},
            {QStringLiteral("RelOutPortL"), LLQUELDRV::RelOutPortL},
            {QStringLiteral("RelInPortDWord"), LLQUELDRV::RelInPortDWord},
            {QStringLiteral("RelOutPortDWord"), LLQUELDRV::RelOutPortDWord}};
}

QStringList BoundNames() {
    QStringList names;
    for (const auto& [name, proc] : NamedSlots()) {
        if (proc)
            names.append(name);
    }
    return names;
}

// Null means either that the driver is not loaded or that it lacks the export; unlike FakeControl,
// this does not end the program.
LLQUELDRV::TDriverProc ExportOf(const char* name) {
    return reinterpret_cast<LLQUELDRV::TDriverProc>(FindInDriver(name));
}

// Redirects the file descriptors rather than the stdio streams, so direct writes to descriptors 1
// and 2 are captured as well. The action must return normally, since the restoring steps follow
// it.
QByteArray OutputDuring(const std::function<void()>& action) {
    // Empties the buffers first, or text printed earlier would be flushed into the sink and
    // counted as the action's output.
    std::fflush(stdout);
    std::fflush(stderr);
    std::FILE* sink = std::tmpfile();
    if (!sink)
        qFatal("Cannot create a file to capture output");
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    // Both descriptors share the sink's single file offset, so output and error text follow each
    // other instead of overwriting.
    dup2(fileno(sink), STDOUT_FILENO);
    dup2(fileno(sink), STDERR_FILENO);
    action();
    // Must happen before the descriptors are restored, otherwise text still buffered would go to
    // the real output and be missed.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);

    QByteArray written;
    std::rewind(sink);
    char buffer[4096];
    // Reads until fread returns 0: 5000 captured bytes arrive as 4096, then 904.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, sink)) > 0;)
        written.append(buffer, static_cast<qsizetype>(n));
    std::fclose(sink);
    return written;
}

void FakeSetNumCards(std::int32_t count) {
    FakeControl<void (*)(std::int32_t)>("FakeSetNumCards")(count);
}

// The counter is never reset, so callers compare two readings.
int FakeGetNumCardsCalls() {
    return FakeControl<int (*)()>("FakeGetNumCardsCalls")();
}

int FakeEntryCalls() {
    return FakeControl<int (*)()>("FakeEntryCalls")();
}

} // namespace DriverProbe
