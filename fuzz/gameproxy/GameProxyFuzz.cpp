// Input: a room count byte (0 to 15 rooms, each with its place, table number, seat, kind and
// whether the player is at no table), a damaged room count the hall may answer, the directory's
// text and the table string, then steps (a selector byte and its words): rebuilds by broadcast,
// room descriptions and status texts into buffers of any capacity, joins and accepted invitations.
// Checked: at most ten listed rooms, every text terminated inside its buffer and nothing written
// past the capacity, and everything given back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzHall.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameEntryTaskManagerStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/hallsvc/CRoomCollectionStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/IGlobalEventBroadcastEvent.h"
#include "socialui/game/CSNSGameProxy.h"

namespace {

using fuzzsupport::Check;
using fuzzsupport::FuzzHall;
using fuzzsupport::FuzzInput;

// Non-zero, so a unit that no call has touched can't pass for the terminator CheckText looks for.
constexpr char16_t kCanary = 0xBEEF;

// A buffer of `capacity` units with canaries behind it; checks the text ends inside it.
void CheckText(const std::vector<char16_t>& buffer, size_t capacity, bool answered) {
    // Runs even for a refused call, which must not write past the capacity either.
    for (size_t i = capacity; i < buffer.size(); ++i) Check(buffer[i] == kCanary, "written past the capacity");
    // With no room even for a terminator, or no answer, there is no text to check.
    if (!answered || capacity == 0) return;
    bool terminated = false;
    // Stops at the capacity. Since the buffer starts out full of canaries, a zero found here was
    // written by the call.
    for (size_t i = 0; i < capacity && !terminated; ++i) terminated = buffer[i] == 0;
    Check(terminated, "an answered text is terminated inside its buffer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHall& hall = FuzzHall::Get();
    // The hall is shared by all inputs of the process, so the class is registered on the first one
    // only.
    static bool once = [] {
        hall.Register<CSNSGameProxy>(kSNSGameProxyClassId);
        return true;
    }();
    (void)once;
    FuzzInput in(data, size);

    // These live on this call's stack while the hall knows them by address, so they must be
    // unregistered before the function returns.
    hallsvc::CRoomCollectionStandIn rooms;
    hallsvc::CDirTreeModelStandIn directory;
    hallsvc::CGameInfoProviderStandIn games;
    hallsvc::CGameEntryTaskManagerStandIn tasks;
    // Up to 15 rooms, more than the ten that may be listed, so the limit itself is put to the
    // test.
    const int roomCount = in.Byte() % 16;
    for (int i = 0; i < roomCount; ++i) {
        hallsvc::CRoomStandIn& room = rooms.AddRoom(static_cast<uint16_t>(i), in.U32(), 0);
        const uint16_t server = in.U16();
        const uint16_t roomId = in.U16();
        const uint16_t game = in.U16();
        room.SetPlace(server, roomId, game);
        // The bits are independent: 6 sets a table and a place text but leaves the game unnamed,
        // and 3 marks the player as without a table while a table is set too.
        const uint8_t flags = in.Byte();
        room.SetSelfWithoutTable(flags & 1);
        if (flags & 2) room.SetTableOf(0, in.U32(), in.Byte(), in.Byte());
        room.SetTableValue(in.U16(), in.U16());
        if (flags & 4) directory.SetPlaceText(server, roomId, in.Text());
        if (flags & 8) games.SetGameName(game, in.Text());
    }
    // The count may then disagree with the rooms added, or be negative: 0xFFFFFFFF becomes -1.
    if (in.Byte() & 1) rooms.SetRoomCount(static_cast<int32_t>(in.U32()));
    lmstring::SetString(61019, in.Text());
    lmstring::SetString(37366, in.Text());

    auto& objects = hall.Hall().Objects();
    // Registered before the proxy is made, so that lookups during its creation or Initialize can
    // find them.
    objects.RegisterGlobalObject(kMainServerRoomCollectionGlobalId, &rooms);
    objects.RegisterGlobalObject(IDirTreeModel::kGlobalId, &directory);
    objects.RegisterGlobalObject(IGameInfoProvider::kGlobalId, &games);
    objects.RegisterGlobalObject(kGameEntryTaskManagerGlobalId, &tasks);

    CSNSGameProxy* proxy = nullptr;
    hall.Deliver([&] { proxy = hall.Create<CSNSGameProxy>(kSNSGameProxyClassId); });
    Check(proxy != nullptr, "the proxy is made");
    hall.Deliver([&] { (void)proxy->Initialize(nullptr); });
    // The step limit bounds the run time of a long input.
    for (int step = 0; step < 32 && !in.Empty(); ++step) {
        const uint8_t selector = in.Byte();
        // Multiples of 3 from 0 to 765, so both tiny and roomy buffers occur.
        const size_t capacity = in.Byte() * 3u;
        std::vector<char16_t> buffer(capacity + 4, kCanary);
        // Capacity 0 goes with a null buffer, so the proxy must not touch the pointer then.
        char16_t* text = capacity ? buffer.data() : nullptr;
        switch (selector % 6) {
            case 0:
                hall.Deliver([&] {
                    hall.Hall()
                        .Producer(lumora::kGlobalBroadcastEvents)
                        .Fire(&IGlobalEventBroadcastEvent::OnGlobalEvent, uint32_t{in.Byte()}, 0u, 0u,
                              uint32_t{in.Byte()});
                });
                break;
            case 1: {
                const uint16_t server = in.U16(), room = in.U16(), table = in.U16();
                // The buffer is passed by reference and the proxy's call is an argument, so the
                // text is written before CheckText scans it.
                CheckText(buffer, capacity,
                          proxy->GetRoomDescription(text, static_cast<int32_t>(capacity), server, room, table));
                break;
            }
            case 2:
                CheckText(buffer, capacity, proxy->GetRoomGameStatus(in.Byte(), text, static_cast<int32_t>(capacity)));
                break;
            case 3:
                CheckText(buffer, capacity,
                          proxy->GetGameNameFromGameID(text, static_cast<int32_t>(capacity), in.U16()));
                break;
            case 4: {
                GameStatusEntry status;
                for (size_t i = 0; i < GameStatusEntry::kSize; ++i) status.bytes[i] = in.Byte();
                Check(proxy->JoinGame(&status) == 0, "JoinGame answers 0");
                break;
            }
            default: {
                const uint16_t server = in.U16(), room = in.U16(), table = in.U16(), game = in.U16();
                // Set before the call, so that accepting meets both a failed task and a numbered
                // one.
                tasks.taskNumber = (in.Byte() & 1) ? kGameEntryTaskFailed : 7;
                (void)proxy->DoOnAcceptInvite(-1, server, room, table, game);
                break;
            }
        }
        // Checked after each step, whichever method ran, so a broken list is caught at the step
        // that caused it.
        const GameStatusDetailList* list = proxy->GetSelfStatusRecord();
        Check(list->Get<GameStatusDetailList::Count>() <= 10, "at most ten rooms are listed");
    }
    hall.Deliver([&] {
        proxy->Uninitialize();
        hall.Release(proxy);
    });
    for (uint32_t id : {kMainServerRoomCollectionGlobalId, IDirTreeModel::kGlobalId, IGameInfoProvider::kGlobalId,
                        kGameEntryTaskManagerGlobalId})
        objects.UnregisterGlobalObject(id);
    // The strings outlast this call, so they are cleared to keep one input from affecting the
    // next.
    lmstring::ClearStrings();
    hall.CheckNothingLeft();
    return 0;
}
