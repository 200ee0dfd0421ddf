// Input: the fetch block (tag u32, item count i16, then 12-byte items from offset 8), in an
// exact-size block. The cache must send exactly the items the block holds and its count names,
// in requests of at most a hundred with the caller's tag, and nothing for a block with no items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/familycache/CFamilyInfoManager.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServer.h"
#include "ownplayer/familycache/IGetFamilyInfoFromServerEvent.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/FamilyInfoRecords.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Stands in for the server client: keeps what would go to the servers.
class RecordingServerClient
    : public ILogicObjectImpl<kGetFamilyInfoFromServerClassId, 1, RecordingServerClient,
                              IEventProducerImpl<RecordingServerClient, IGetFamilyInfoFromServerEvent, IGetFamilyInfoFromServer>> {
public:
    static inline std::vector<FamilyInfoRequest> requests;
    bool Initialize(IClientDataFileAdapter*, IBaseDataProvider*) override { return true; }
    void Finalize() override {}
    bool GetFamilyInfo(const FamilyInfoRequest* request) override {
        requests.push_back(*request);
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lumora::Hall hall;
    static bool entry = [] {
        hall.Context().SetModuleEntry([](uint32_t classId) -> IObject* {
            if (classId == kFamilyInfoManagerClassId) return new CFamilyInfoManager;
            if (classId == kGetFamilyInfoFromServerClassId) return new RecordingServerClient;
            return nullptr;
        });
        return true;
    }();
    (void)entry;

    IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", kFamilyInfoManagerClassId);
    auto* manager = dynamic_cast<CFamilyInfoManager*>(object);
    Check(manager != nullptr);
    RecordingServerClient::requests.clear();

    std::unique_ptr<uint8_t[]> block(size ? new uint8_t[size] : nullptr);
    if (size) std::memcpy(block.get(), data, size);
    manager->RequestFetchFamilyInfo(block.get(), size);

    // What the block holds: its header, then whole items up to the count it names.
    size_t expected = 0;
    uint32_t tag = 0;
    if (size >= 6) {
        int16_t count = 0;
        std::memcpy(&tag, data, 4);
        std::memcpy(&count, data + 4, 2);
        const size_t held = size >= FamilyInfoRequest::kItemsOffset ? (size - FamilyInfoRequest::kItemsOffset) / 12 : 0;
        expected = count < 1 ? 0 : static_cast<size_t>(count) < held ? static_cast<size_t>(count) : held;
    }
    size_t sent = 0;
    for (const FamilyInfoRequest& request : RecordingServerClient::requests) {
        const int16_t count = request.Get<FamilyInfoRequest::Count>();
        Check(count >= 1 && count <= FamilyInfoRequest::kCapacity);
        Check(request.Get<FamilyInfoRequest::Tag>() == tag);
        for (int16_t i = 0; i < count; ++i, ++sent) {
            Check(sent < expected);
            uint32_t id = 0;
            std::memcpy(&id, data + FamilyInfoRequest::kItemsOffset + sent * 12, 4);
            Check(request.Item(i).Get<FamilyInfoRequestItem::FamilyId>() == id);
        }
    }
    Check(sent == expected);
    Check(RecordingServerClient::requests.size() == (expected + 99) / 100);

    hall.Context().ReleaseObject(object, 0);
    return 0;
}
