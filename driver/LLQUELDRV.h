#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Run-time binding of the card maker's driver library. The library is never linked at build time,
// so the utility starts on a computer without the driver; callers check DriverAvailable before
// calling through any entry point. Used from the user-interface thread only.
namespace LLQUELDRV {

// Only GetNumCards is called here; the other entry points are offered with a generic type that
// a caller casts to the driver's own signature.
using TDriverProc = void (*)();
using TGetNumCardsProc = std::int32_t (*)();

inline constexpr std::size_t EntryPointCount = 33;

// True only after a load that found the library with every entry point.
extern bool DriverAvailable;

// Each slot holds the library's function of that name, or nullptr while it is not bound.
extern TGetNumCardsProc GetNumCards;
extern TDriverProc QueryCardInfo;
extern TDriverProc QueryBARBase;
extern TDriverProc WaitForIRQ;
extern TDriverProc COSWaitForIRQ;
extern TDriverProc WDGHandleIRQ;
extern TDriverProc AbortRequest;
extern TDriverProc CloseCard;
extern TDriverProc WDGInit;
extern TDriverProc WDGSetTimeout;
extern TDriverProc WDGSetResetDuration;
extern TDriverProc WDGPet;
extern TDriverProc WDGReadTemp;
extern TDriverProc WDGReadStatus;
extern TDriverProc WDGStart;
extern TDriverProc WDGStop;
extern TDriverProc EmergencyReboot;
extern TDriverProc InPortB;
extern TDriverProc OutPortB;
extern TDriverProc InPort;
extern TDriverProc OutPort;
extern TDriverProc InPortL;
extern TDriverProc OutPortL;
extern TDriverProc InPortDWord;
extern TDriverProc OutPortDWord;
extern TDriverProc RelInPortB;
extern TDriverProc RelOutPortB;
extern TDriverProc RelInPort;
extern TDriverProc RelOutPort;
extern TDriverProc RelInPortL;
extern TDriverProc RelOutPortL;
extern TDriverProc RelInPortDWord;
extern TDriverProc RelOutPortDWord;

// Loads the library by its bare name through the loader's ordinary search and binds every entry
// point. Returns at once once bound; after a miss (no library, or a name lacking) a later call
// tries again. Reports nothing: the outcome is read from DriverAvailable and the slots. The
// library is never unloaded.
void LoadDriverLibrary();

// The file name handed to the loader: "libqueldrv.so", or "QUELDRV.dll" on Windows.
const char* DriverLibraryName();

// The export names in the order in which they are looked up.
const std::array<const char*, EntryPointCount>& EntryPointNames();

// The current value of the slot at that position of EntryPointNames(), for inspection only.
TDriverProc EntryPoint(std::size_t index);

} // namespace LLQUELDRV
