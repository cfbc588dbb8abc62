#include "LLQUELDRV.h"

#include <type_traits>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace LLQUELDRV {

bool DriverAvailable = false;

TGetNumCardsProc GetNumCards = nullptr;
TDriverProc QueryCardInfo = nullptr;
TDriverProc QueryBARBase = nullptr;
TDriverProc WaitForIRQ = nullptr;
TDriverProc COSWaitForIRQ = nullptr;
TDriverProc WDGHandleIRQ = nullptr;
TDriverProc AbortRequest = nullptr;
TDriverProc CloseCard = nullptr;
TDriverProc WDGInit = nullptr;
TDriverProc WDGSetTimeout = nullptr;
TDriverProc WDGSetResetDuration = nullptr;
TDriverProc WDGPet = nullptr;
TDriverProc WDGReadTemp = nullptr;
TDriverProc WDGReadStatus = nullptr;
TDriverProc WDGStart = nullptr;
TDriverProc WDGStop = nullptr;
TDriverProc EmergencyReboot = nullptr;
TDriverProc InPortB = nullptr;
TDriverProc OutPortB = nullptr;
TDriverProc InPort = nullptr;
TDriverProc OutPort = nullptr;
TDriverProc InPortL = nullptr;
TDriverProc OutPortL = nullptr;
TDriverProc InPortDWord = nullptr;
TDriverProc OutPortDWord = nullptr;
TDriverProc RelInPortB = nullptr;
TDriverProc RelOutPortB = nullptr;
TDriverProc RelInPort = nullptr;
TDriverProc RelOutPort = nullptr;
TDriverProc RelInPortL = nullptr;
TDriverProc RelOutPortL = nullptr;
TDriverProc RelInPortDWord = nullptr;
TDriverProc RelOutPortDWord = nullptr;

namespace {

#ifdef _WIN32
using TLibraryHandle = HMODULE;
#else
using TLibraryHandle = void*;
#endif

// Every slot is reached through the generic procedure type, so one table serves the typed
// GetNumCards slot and the generic ones alike.
template <auto& Slot> void Store(TDriverProc proc) {
    Slot = reinterpret_cast<std::remove_reference_t<decltype(Slot)>>(proc);
}

template <auto& Slot> TDriverProc Read() {
    return reinterpret_cast<TDriverProc>(Slot);
}

struct TEntryPoint {
    const char* Name;
    void (*Store)(TDriverProc);
    TDriverProc (*Read)();
};

template <auto& Slot> constexpr TEntryPoint Entry(const char* name) {
    return {name, &Store<Slot>, &Read<Slot>};
}

constexpr std::array<TEntryPoint, EntryPointCount> EntryPoints{{
    Entry<GetNumCards>("GetNumCards"),
    Entry<QueryCardInfo>("QueryCardInfo"),
    Entry<QueryBARBase>("QueryBARBase"),
    Entry<WaitForIRQ>("WaitForIRQ"),
    Entry<COSWaitForIRQ>("COSWaitForIRQ"),
    Entry<WDGHandleIRQ>("WDGHandleIRQ"),
    Entry<AbortRequest>("AbortRequest"),
    Entry<CloseCard>("CloseCard"),
    Entry<WDGInit>("WDGInit"),
    Entry<WDGSetTimeout>("WDGSetTimeout"),
    Entry<WDGSetResetDuration>("WDGSetResetDuration"),
    Entry<WDGPet>("WDGPet"),
    Entry<WDGReadTemp>("WDGReadTemp"),
    Entry<WDGReadStatus>("WDGReadStatus"),
    Entry<WDGStart>("WDGStart"),
    Entry<WDGStop>("WDGStop"),
    Entry<EmergencyReboot>("EmergencyReboot"),
    Entry<InPortB>("InPortB"),
    Entry<OutPortB>("OutPortB"),
    Entry<InPort>("InPort"),
    Entry<OutPort>("OutPort"),
    Entry<InPortL>("InPortL"),
    Entry<OutPortL>("OutPortL"),
    Entry<InPortDWord>("InPortDWord"),
    Entry<OutPortDWord>("OutPortDWord"),
    Entry<RelInPortB>("RelInPortB"),
    Entry<RelOutPortB>("RelOutPortB"),
    Entry<RelInPort>("RelInPort"),
    Entry<RelOutPort>("RelOutPort"),
    Entry<RelInPortL>("RelInPortL"),
    Entry<RelOutPortL>("RelOutPortL"),
    Entry<RelInPortDWord>("RelInPortDWord"),
    Entry<RelOutPortDWord>("RelOutPortDWord"),
}};

TLibraryHandle OpenLibrary() {
#ifdef _WIN32
    // A bare-name LoadLibrary also searches the current directory, where a planted library would
    // run with the utility's rights. The default directories are the program's own folder,
    // System32 and the folders added with AddDllDirectory.
    return LoadLibraryExA(DriverLibraryName(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#else
    // A name without a slash sends the loader through LD_LIBRARY_PATH, the run paths, its cache
    // and the system folders, never the working directory. Binding now rather than lazily makes a
    // library with unresolvable imports fail here instead of at its first call.
    return dlopen(DriverLibraryName(), RTLD_NOW | RTLD_LOCAL);
#endif
}

TDriverProc Lookup(TLibraryHandle library, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<TDriverProc>(GetProcAddress(library, name));
#else
    return reinterpret_cast<TDriverProc>(dlsym(library, name));
#endif
}

} // namespace

void LoadDriverLibrary() {
    if (DriverAvailable)
        return;
    // The handle is dropped on purpose: the library stays loaded until the process ends, so the
    // slots never point into unmapped code.
    const TLibraryHandle library = OpenLibrary();
    if (!library)
        return;
    bool complete = true;
    for (const TEntryPoint& entry : EntryPoints) {
        const TDriverProc proc = Lookup(library, entry.Name);
        entry.Store(proc);
        complete = complete && proc != nullptr;
    }
    DriverAvailable = complete;
}

const char* DriverLibraryName() {
#ifdef _WIN32
    return "QUELDRV.dll";
#else
    return "libqueldrv.so";
#endif
}

const std::array<const char*, EntryPointCount>& EntryPointNames() {
    static const std::array<const char*, EntryPointCount> names = [] {
        std::array<const char*, EntryPointCount> result{};
        for (std::size_t i = 0; i < EntryPointCount; ++i)
            result[i] = EntryPoints[i].Name;
        return result;
    }();
    return names;
}

TDriverProc EntryPoint(std::size_t index) {
    return index < EntryPointCount ? EntryPoints[index].Read() : nullptr;
}

} // namespace LLQUELDRV
