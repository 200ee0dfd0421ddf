#pragma once
// The (module, class id) pairs that some call sites create by name rather than by argument. They
// stand in one writable table, read again at every creation.
#include <cstddef>
#include <cstdint>
#include <string>

enum class FixedObject : size_t {
    RoomFamilyPlayerView,           // "Idento.dll" 0x9014
    SystemMessageManager,           // "Idento.dll" 0x9028
    EnterHallMessageDisplay,        // 0x9024
    TipMessage2Display,             // 0x902b
    VIPTipMessageDisplay,           // 0x902f
    AntiIndulgenceMessageDisplay,   // 0x9032
    ComUserTipMessageDisplay,       // 0x9036
    SNSWebGameTipMessageDisplay,    // 0x9038
    NormalMessageDisplay,           // 0x903c
    ChangeRelationshipMsgControl,   // 0x9082
    InviteToGameTipMsgControl,      // 0x907f
    InviteToGameTipMsgDisplay,      // 0x9081
    ChangeRelationshipMsgDisplay,   // 0x9083
    AdvertisementView,              // "Trindle.dll" 0x1e001
    UIStyleObject,                  // "Skenna.dll" 0xc001
    Timeout,                        // "Tessaly2.dll" 0x4001001, through the object factory
    Interval,                       // "Tessaly2.dll" 0x4001002, through the object factory
    Count
};

struct FixedPair {
    std::u16string moduleName;
    uint32_t classId;
};

// The entry of the table; writable, so that a test or an owner can point a call site elsewhere.
FixedPair& FixedObjectPair(FixedObject which);
// Puts every entry back to its built-in pair.
void ResetFixedObjectPairs();
