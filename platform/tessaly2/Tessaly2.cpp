/*
 * Maps class ids to factory functions and keeps the live-object counts. One table serves both
 * direct creation through CreateObject and registration in the catalogue, so a row added there
 * reaches both. The counts change only through the detail functions, which the classes call
 * themselves, as the timers do when constructed and destroyed.
 */
#include "platform/tessaly2/Tessaly2.h"

#include "platform/tessaly2/CConnectManagerStandIn.h"
#include "platform/tessaly2/CDecodeHelper.h"
#include "platform/tessaly2/CEncodeHelper.h"
#include "platform/tessaly2/CHostLookUpStandIn.h"
#include "platform/tessaly2/CIPPairConnectorStandIn.h"
#include "platform/tessaly2/CPictureDecoder.h"
#include "platform/tessaly2/CProcWndHelper.h"
#include "platform/tessaly2/CScriptArgumentReader.h"
#include "platform/tessaly2/ObjectCounts.h"
#include "platform/tessaly2/TimerObjects.h"

#ifdef IDENTO_HAVE_KELMAR2
#include "platform/kelmar2/ObjectCatalogue.h"
#endif

namespace tessaly2 {

namespace {
size_t g_liveObjects = 0;
size_t g_liveTimers = 0;

// The classes this library offers: one row per class.
struct ClassRow {
    uint32_t classId;
    IObject* (*create)();
};

template <class T>
IObject* Make() {
    return new T;
}

// Each row holds a function pointer, so nothing is constructed until an id is asked for. Ids must
// be distinct, because the search in CreateObject stops at the first match.
constexpr ClassRow kClasses[] = {
    {kTimeoutClassId, &Make<CTimeout2>},
    {kIntervalClassId, &Make<CInterval2>},
    {kOldIntervalClassId, &Make<CInterval>},
    {kEncodeHelperClassId, &Make<CEncodeHelper>},
    {kDecodeHelperClassId, &Make<CDecodeHelper>},
    {kHostLookUpClassId, &Make<CHostLookUpStandIn>},
    {kHostIPPairConnectorClassId, &Make<CIPPairConnectorStandIn>},
    {kConnectManagerClassId, &Make<CConnectManagerStandIn>},
    {kPictureDecoderClassId, &Make<CPictureDecoder>},
    {kProcWndHelperClassId, &Make<CProcWndHelper>},
    {kScriptArgumentReaderClassId, &Make<CScriptArgumentReader>},
};
}  // namespace

namespace detail {
// A delta of -1 becomes the largest size_t, and the unsigned addition wraps, so 3 goes to 2. A
// timer adds to both counts, so the two overlap.
void CountTimer(int delta) { g_liveTimers += static_cast<size_t>(delta); }
void CountObject(int delta) { g_liveObjects += static_cast<size_t>(delta); }
}  // namespace detail

IObject* CreateObject(uint32_t classId) {
    for (const ClassRow& row : kClasses)
        if (row.classId == classId) return row.create();
    return nullptr;
}

bool RegisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    for (const ClassRow& row : kClasses) {
        // The lambda keeps its own copy of the pointer, and the owner the catalogue passes is
        // ignored.
        auto create = row.create;
        kelmar2::RegisterClass(kModuleName, row.classId, [create](IObject*) { return create(); });
    }
    return true;
#else
    return false;
#endif
}

void UnregisterClasses() {
#ifdef IDENTO_HAVE_KELMAR2
    for (const ClassRow& row : kClasses) kelmar2::UnregisterClass(kModuleName, row.classId);
#endif
}

size_t LiveObjectCount() { return g_liveObjects; }
size_t LiveTimerCount() { return g_liveTimers; }

}  // namespace tessaly2
