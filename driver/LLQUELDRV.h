#pragma once

#include "setupsupport_export.h"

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
extern SETUPSUPPORT_TESTS_EXPORT bool DriverAvailable;

// Each slot holds the library's function of that name, or nullptr while it is not bound.
extern SETUPSUPPORT_TESTS_EXPORT TGetNumCardsProc GetNumCards;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc QueryCardInfo;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc QueryBARBase;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WaitForIRQ;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc COSWaitForIRQ;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGHandleIRQ;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc AbortRequest;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc CloseCard;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGInit;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGSetTimeout;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGSetResetDuration;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGPet;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGReadTemp;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGReadStatus;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGStart;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc WDGStop;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc EmergencyReboot;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc InPortB;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc OutPortB;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc InPort;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc OutPort;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc InPortL;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc OutPortL;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc InPortDWord;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc OutPortDWord;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelInPortB;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelOutPortB;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelInPort;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelOutPort;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelInPortL;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelOutPortL;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelInPortDWord;
extern SETUPSUPPORT_TESTS_EXPORT TDriverProc RelOutPortDWord;

// Loads the library by its bare name through the loader's ordinary search and binds every entry
// point. Returns at once once bound; after a miss (no library, or a name lacking) a later call
// tries again. Reports nothing: the outcome is read from DriverAvailable and the slots. The
// library is never unloaded.
SETUPSUPPORT_TESTS_EXPORT void LoadDriverLibrary();

// The file name handed to the loader: "libqueldrv.so", or "QUELDRV.dll" on Windows.
SETUPSUPPORT_TESTS_EXPORT const char* DriverLibraryName();

// The export names in the order in which they are looked up.
SETUPSUPPORT_TESTS_EXPORT const std::array<const char*, EntryPointCount>& EntryPointNames();

// The current value of the slot at that position of EntryPointNames(), for inspection only.
SETUPSUPPORT_TESTS_EXPORT TDriverProc EntryPoint(std::size_t index);

} // namespace LLQUELDRV
