// Stands in for the card maker's driver library in the binding tests. Built once complete and
// once without WDGPet (FAKE_WITHOUT_WDGPET). Besides the driver's own exports it offers a few
// Fake* controls so a test can set what GetNumCards answers and see whether anything was called.

#include <cstdint>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::int32_t NumCards = 0;
int GetNumCardsCalls = 0;
int EntryCalls = 0;

} // namespace

FAKE_EXPORT std::int32_t GetNumCards() {
    ++GetNumCardsCalls;
    ++EntryCalls;
    return NumCards;
}

FAKE_EXPORT void FakeSetNumCards(std::int32_t count) {
    NumCards = count;
}
FAKE_EXPORT int FakeGetNumCardsCalls() {
    return GetNumCardsCalls;
}
// Calls of any driver entry point, GetNumCards included.
FAKE_EXPORT int FakeEntryCalls() {
    return EntryCalls;
}

// Each body differs (by its number) so the compiler cannot fold two exports into one address,
// which would hide a slot bound to the wrong name.
#define FAKE_ENTRY(name, number)                                                                   \
    FAKE_EXPORT int name() {                                                                       \
        ++EntryCalls;                                                                              \
        return number;                                                                             \
    }

FAKE_ENTRY(QueryCardInfo, 2)
FAKE_ENTRY(QueryBARBase, 3)
FAKE_ENTRY(WaitForIRQ, 4)
FAKE_ENTRY(COSWaitForIRQ, 5)
FAKE_ENTRY(WDGHandleIRQ, 6)
FAKE_ENTRY(AbortRequest, 7)
FAKE_ENTRY(CloseCard, 8)
FAKE_ENTRY(WDGInit, 9)
FAKE_ENTRY(WDGSetTimeout, 10)
FAKE_ENTRY(WDGSetResetDuration, 11)
#ifndef FAKE_WITHOUT_WDGPET
FAKE_ENTRY(WDGPet, 12)
#endif
FAKE_ENTRY(WDGReadTemp, 13)
FAKE_ENTRY(WDGReadStatus, 14)
FAKE_ENTRY(WDGStart, 15)
FAKE_ENTRY(WDGStop, 16)
FAKE_ENTRY(EmergencyReboot, 17)
FAKE_ENTRY(InPortB, 18)
FAKE_ENTRY(OutPortB, 19)
FAKE_ENTRY(InPort, 20)
FAKE_ENTRY(OutPort, 21)
FAKE_ENTRY(InPortL, 22)
FAKE_ENTRY(OutPortL, 23)
FAKE_ENTRY(InPortDWord, 24)
FAKE_ENTRY(OutPortDWord, 25)
FAKE_ENTRY(RelInPortB, 26)
FAKE_ENTRY(RelOutPortB, 27)
FAKE_ENTRY(RelInPort, 28)
FAKE_ENTRY(RelOutPort, 29)
FAKE_ENTRY(RelInPortL, 30)
FAKE_ENTRY(RelOutPortL, 31)
FAKE_ENTRY(RelInPortDWord, 32)
FAKE_ENTRY(RelOutPortDWord, 33)
