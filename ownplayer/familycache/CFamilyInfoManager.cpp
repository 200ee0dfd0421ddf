/*
 * Answers family records and position names from memory or the local store, and passes fetches on
 * to a server client. Initialize opens the store's reader and writer and loads the position table,
 * asking the server when the store has none. Lookups are synchronous and fill memory from the
 * store; fetches return nothing directly, their answers arrive later in the two OnGet handlers.
 * These update memory and the store and tell the listeners. All outgoing requests pass through
 * Send, which creates the client on first use.
 */
#include "ownplayer/familycache/CFamilyInfoManager.h"

#include <cstring>
#include <vector>

#include "platform/sdk/IStoreObjectFactory.h"

namespace {
constexpr const char16_t* kStoreModule = u"Pindor.dll";
constexpr uint32_t kFileReaderClassId = 0x5009001;
constexpr uint32_t kFileWriterClassId = 0x5009002;
constexpr size_t kRequestItemSize = FamilyInfoRequestItem::kSize;
}  // namespace

// Null without a host context; Initialize then creates no reader or writer and answers false.
IStoreObjectFactory* CFamilyInfoManager::StoreFactory() const {
    return m_pHostContext ? m_pHostContext->GetStoreObjectFactory() : nullptr;
}

// Succeeds only when both reader and writer exist; a missing position table does not make it fail.
// Objects left from an earlier call are kept, so a repeated call creates only what is still
// missing.
bool CFamilyInfoManager::Initialize(IClientDataFileAdapter* store, IBaseDataProvider* baseData) {
    LogTrace(u"CFamilyInfoManager::Initialize");
    bool result = false;
    if (store && baseData) {
        // Both pointers are stored before anything can be sent, because the position request below
        // may create the server client, which is initialised with them.
        m_pStore = store;
        m_pBaseData = baseData;
        IStoreObjectFactory* factory = StoreFactory();
        if (factory && !m_reader) {
            // A null object also makes the cast null, so neither branch below runs and m_reader
            // stays empty.
            IObject* object = factory->CreateStoreObject(ObjectPart(), kStoreModule, kFileReaderClassId);
            auto* reader = dynamic_cast<IFamilyInfoFileReader*>(object);
            // A reader that does not open is released unclosed.
            if (object && (!reader || !reader->Open(store)))
                factory->ReleaseStoreObject(object, 0);
            else if (reader)
                m_reader.Reset(HostContext(), reader);
        }
        // The writer is created only once a reader is open, so a failed open leaves no store
        // object behind.
        if (factory && m_reader && !m_writer) {
            IObject* object = factory->CreateStoreObject(ObjectPart(), kStoreModule, kFileWriterClassId);
            auto* writer = dynamic_cast<IFamilyInfoFileWriter*>(object);
            if (object && !writer)
                factory->ReleaseStoreObject(object, 0);
            else if (writer)
                m_writer.Reset(HostContext(), writer);
        }
        if (m_reader && m_writer) {
            if (!m_reader->ReadPositionInfo(&m_positions, sizeof(FamilyPositionTable))) {
                LogTrace(u"CFamilyInfoManager::Initialize no position info, try request");
                SendPositionRequest();
            }
            result = true;
        }
    }
    LogTrace(u"CFamilyInfoManager::Initialize result=%d", result ? 1 : 0);
    return result;
}

// A miss in memory and store sends no request; the caller has to ask for the record with
// RequestFetchFamilyInfo and wait for the refresh event.
bool CFamilyInfoManager::GetFamilyInfoByFamilyID(uint32_t familyId, FamilyInfoRecord* out) {
    LogTrace(u"CFamilyInfoManager::GetFamilyInfoByFamilyID familyID=%d", static_cast<int32_t>(familyId));
    if (!out) return false;
    // Keys are signed, so an id such as 4294967295 is held under -1. Insertions use the same cast,
    // which keeps the mapping one to one.
    const int32_t key = static_cast<int32_t>(familyId);
    auto found = m_families.find(key);
    if (found != m_families.end()) {
        LogTrace(u"CFamilyInfoManager::GetFamilyInfoByFamilyID in memory ");
        *out = found->second;
        return true;
    }
    LogTrace(u"CFamilyInfoManager::GetFamilyInfoByFamilyID not in memory ");
    FamilyInfoRecord record;
    if (!m_reader || !m_reader->ReadFamilyInfo(familyId, &record, sizeof(FamilyInfoRecord))) {
        LogTrace(u"CFamilyInfoManager::GetFamilyInfoByFamilyID not in file ");
        return false;
    }
    LogTrace(u"CFamilyInfoManager::GetFamilyInfoByFamilyID read from file");
    // Filed under the id inside the record, not the one asked for. If a lookup of 42 read a record
    // with id 43, key 43 would be filled and the lookup of 42 would still fail.
    m_families[static_cast<int32_t>(record.Get<FamilyInfoRecord::FamilyId>())] = record;
    found = m_families.find(key);
    if (found == m_families.end()) return false;  // the stored record carries another id
    *out = found->second;
    return true;
}

// Copies the name cut to the buffer and always terminated when the result is true. With no table
// in memory the store is tried again, then a request goes out and this call answers false.
bool CFamilyInfoManager::GetPositionInfoByPositionID(uint32_t positionId, char16_t* buffer, int32_t capacity) {
    LogTrace(u"CFamilyInfoManager::GetPositionInfoByPositionID positionID=%d", static_cast<int32_t>(positionId));
    if (m_positions.Get<FamilyPositionTable::Count>() == 0) {
        LogTrace(u"CFamilyInfoManager::GetPositionInfoByPositionID no position info");
        if (!m_reader || !m_reader->ReadPositionInfo(&m_positions, sizeof(FamilyPositionTable))) {
            LogTrace(u"CFamilyInfoManager::GetPositionInfoByPositionID not in file, try get from server");
            SendPositionRequest();
            return false;
        }
    }
    const int32_t count = m_positions.Get<FamilyPositionTable::Count>();
    // The count comes from the store or the server, so it is checked before it bounds the loop
    // over the table's fixed entries.
    if (count < 1 || count > FamilyPositionTable::kCapacity) return false;
    bool result = false;
    for (int32_t i = 0; i < count; ++i) {
        if (m_positions.PositionId(i) != positionId) continue;
        // The last matching entry decides.
        result = false;
        // One unit is kept for the terminator: capacity 5 turns "Chief" into "Chie", and capacity
        // 1 leaves no room for text and counts as a failure.
        if (!buffer || capacity - 1 < 1) continue;
        const std::u16string name = m_positions.PositionName(i);
        const size_t n =
            name.size() < static_cast<size_t>(capacity - 1) ? name.size() : static_cast<size_t>(capacity - 1);
        std::memcpy(buffer, name.data(), n * sizeof(char16_t));
        buffer[n] = 0;
        result = true;
    }
    return result;
}

// Takes a raw block of tag, count and items, and sends its family ids on in requests of at most
// kCapacity items, each with the block's tag. With a capacity of 100, 250 ids go out as 100, 100
// and 50.
void CFamilyInfoManager::RequestFetchFamilyInfo(const void* request, size_t byteSize) {
    if (!request) return;
    ByteReader reader(request, byteSize);
    uint32_t tag = 0;
    int16_t count = 0;
    if (!reader.Read(FamilyInfoRequest::Tag::kOffset, &tag) ||
        !reader.Read(FamilyInfoRequest::Count::kOffset, &count)) {
        LogTrace(u"CFamilyInfoManager::RequestFetchFamilyInfo request of %d bytes has no header",
                 static_cast<int32_t>(byteSize));
        return;
    }
    LogTrace(u"CFamilyInfoManager::RequestFetchFamilyInfo count=%d", static_cast<int32_t>(count));
    if (count < 1) return;
    // Only the items the block really holds are read; one cut inside its header holds none.
    const size_t held = byteSize >= FamilyInfoRequest::kItemsOffset
                            ? (byteSize - FamilyInfoRequest::kItemsOffset) / kRequestItemSize
                            : 0;
    // The cast is sound because counts below 1 have already returned.
    size_t items = static_cast<size_t>(count);
    if (items > held) {
        LogTrace(u"CFamilyInfoManager::RequestFetchFamilyInfo the block holds only %d items",
                 static_cast<int32_t>(held));
        items = held;
    }
    FamilyInfoRequest part;
    int16_t inPart = 0;
    for (size_t i = 0; i < items; ++i) {
        if (inPart == 0) {
            // Starting from a fresh request keeps items of the previous, fuller part out of a
            // shorter last one.
            part = FamilyInfoRequest();
            part.Set<FamilyInfoRequest::Tag>(tag);
        }
        uint32_t familyId = 0;
        // Cannot run past the block, since i stays below the number of whole items held. Only the
        // family id is taken over; the item's other fields go out with their defaults.
        reader.Read(FamilyInfoRequest::kItemsOffset + i * kRequestItemSize + FamilyInfoRequestItem::FamilyId::kOffset,
                    &familyId);
        FamilyInfoRequestItem item;
        item.Set<FamilyInfoRequestItem::FamilyId>(familyId);
        part.SetItem(inPart++, item);
        part.Set<FamilyInfoRequest::Count>(inPart);
        if (inPart == FamilyInfoRequest::kCapacity) {
            Send(part);
            inPart = 0;
        }
    }
    // Sends the remainder; when the items divide evenly inPart is 0 and no empty request follows.
    if (inPart > 0) Send(part);
}

// Asks for the position table with an ordinary family request: tag 0 and a single item carrying
// the reserved id 1001.
void CFamilyInfoManager::SendPositionRequest() {
    FamilyInfoRequest request;
    request.Set<FamilyInfoRequest::Tag>(0);
    request.Set<FamilyInfoRequest::Count>(1);
    FamilyInfoRequestItem item;
    item.Set<FamilyInfoRequestItem::FamilyId>(kPositionRequestFamilyId);
    request.SetItem(0, item);
    Send(request);
}

// Creates the client with the first request. After a failure m_server is empty again, so the next
// request makes a new attempt; the failed request is not queued.
bool CFamilyInfoManager::EnsureServerClient() {
    if (m_server) return true;
    IGetFamilyInfoFromServer* client = nullptr;
    if (!CreateObjectFromDll(kModuleName, kGetFamilyInfoFromServerClassId, client) || !client) {
        LogTrace(u"CFamilyInfoManager::Send cannot create the server client, request dropped");
        return false;
    }
    m_server.Reset(HostContext(), client);
    // The sink is attached only to a client that initialised, so the failure path below has
    // nothing to detach.
    if (m_server->Initialize(m_pStore, m_pBaseData)) {
        (void)m_serverWatch.Observe(m_server.get());
        return true;
    }
    LogTrace(u"CFamilyInfoManager::Send the server client failed to initialise, request dropped");
    m_server->Finalize();
    m_server.Reset();
    return false;
}

void CFamilyInfoManager::Send(const FamilyInfoRequest& request) {
    if (!EnsureServerClient()) return;
    m_server->GetFamilyInfo(&request);
}

// Stores each record in memory and in the file before announcing the ids together in one event, so
// a listener can look them up at once. A repeated id keeps its last record but is announced each
// time it occurs.
void CFamilyInfoManager::OnGetFamilyInfo(uint32_t, const FamilyInfoList* list) {
    LogTrace(u"CFamilyInfoManager::OnGetFamilyInfo");
    if (!list) return;
    int32_t count = list->count;
    // Limits the count to the records the list can hold: a count of 150 reads 100.
    if (count > FamilyInfoList::kCapacity) count = FamilyInfoList::kCapacity;
    if (count < 1) return;
    std::vector<uint32_t> ids;
    ids.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const FamilyInfoRecord& record = list->records[i];
        const uint32_t id = record.Get<FamilyInfoRecord::FamilyId>();
        m_families[static_cast<int32_t>(id)] = record;
        if (m_writer) m_writer->WriteFamilyInfo(id, &record, sizeof(FamilyInfoRecord));
        ids.push_back(id);
    }
    // Points into a local vector, so listeners must copy the ids if they need them after the call.
    const uint32_t* first = ids.data();
    FireEvent(&IFamilyInfoManagerEvent::OnRefreshFamilyInfo, first, count);
}

void CFamilyInfoManager::OnGetPositionInfo(uint32_t, const FamilyPositionTable* table) {
    LogTrace(u"CFamilyInfoManager::OnGetPositionInfo");
    if (!table) return;
    // Replaced before the event, so listeners already read the new names.
    m_positions = *table;
    FireEvent(&IFamilyInfoManagerEvent::OnRefreshPositionInfo);
    if (m_writer) m_writer->WritePositionInfo(&m_positions, sizeof(FamilyPositionTable));
}

// The sink is detached before the client is finalised, so nothing it fires while shutting down
// reaches the cache. Lookups of families afterwards find neither memory nor reader and fail.
void CFamilyInfoManager::Finalize() {
    LogTrace(u"CFamilyInfoManager::Finalize");
    m_pStore = nullptr;
    m_pBaseData = nullptr;
    if (m_server) {
        // The client itself stays until the cache goes.
        m_serverWatch.Reset();
        m_server->Finalize();
    }
    m_reader.Reset();
    m_writer.Reset();
    m_families.clear();
}
