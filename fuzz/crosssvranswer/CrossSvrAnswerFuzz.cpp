// Input: a script of at most 500 ops, each an op byte (its value modulo 8) and its operands, until
// the bytes run out (a short operand is padded with zeros):
//    0 group-count record (6 bytes)      1 playmate record (176 bytes)
//    2 status record (128 bytes)         3 rank record (a member byte, then 132 bytes)
//    4 report push in the stand-in's raw form (u16 length, at most 4096, then the bytes)
//    5 game-status list (a member byte, then 126 bytes)
//    6 a move between groups (a member byte, the from and to group bytes)
//    7 a rank look-up on the proxy (group byte, game type byte, i16 rank), or with bit 7 of the
//      group byte: the oldest cross-server request times out; the clock moves on 1 s
// A member byte below 0xf0 names one of the ten playmates (eight in group 1, two in group 2) and
// puts its UIN into the record; a higher byte leaves the record's own. Each record reaches the
// sinks as a copy of exactly its size, so a read past it is caught. The cross query runs with
// its real proxy over real groups and playmates; after every op the proxy's pending rank queries
// hold no key twice. At the end everything is finalised and every object given back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/fennow2/LogStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/Hall.h"
#include "platform/sdk/IProtocolHandlerFactory.h"
#include "platform/sdk/IQuilletProtocolHandlerHost.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/wendrop/CrossQueryHandlers.h"
#include "platform/wendrop/SharedHandlers.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "social/crossquery/CSNSCrossQuery.h"
#include "social/crossquery/CSNSCrossQueryProxy.h"
#include "social/interfaces/CrossSvrRankRecord.h"
#include "social/interfaces/GroupCountRecord.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/ISNSInviteToPlayGame.h"
#include "social/interfaces/ISNSPlaymateCollection.h"
#include "social/interfaces/ISNSPlaymateProvider.h"
#include "social/interfaces/ISNSRelationshipManager.h"
#include "social/interfaces/ISNSRelationshipManagerEvent.h"
#include "social/interfaces/ISNSStatusProxy.h"
#include "social/interfaces/PlaymateRecords.h"
#include "social/interfaces/RelationshipRecords.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/playmates/CSNSPlaymateCollection.h"
#include "social/playmates/CSNSPlaymateProvider.h"

namespace {

constexpr size_t kMaxOps = 500;
constexpr size_t kMaxRawPush = 4096;
constexpr uint32_t kFirstUin = 20001;
constexpr uint32_t kMembers = 10;

// A trap unwinds nothing, so no destructor runs after a failed check. ~Run can therefore rely on
// what its constructor checked, such as m_query not being null.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "cross answer fuzz: %s\n", what);
    __builtin_trap();
}
// Unlike assert, the condition is evaluated in builds with NDEBUG too. The destructor depends on
// that, since it passes the ReleaseProtocolHandler calls themselves as conditions.
void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// A cursor over the input bytes, which it does not own. Reads cannot fail: past the end they give
// zeros, so an op never has to handle a short operand, and Play asks Empty only between ops.
struct Script {
    const uint8_t* data;
    size_t size;
    bool Empty() const { return size == 0; }
    uint8_t Byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
    std::vector<uint8_t> Bytes(size_t n) {
        std::vector<uint8_t> out(n, 0);
        // Takes what is there, up to n. With n = 6 and 4 bytes left, 4 are copied, the last 2 stay
        // zero, and the script is empty afterwards.
        const size_t take = n < size ? n : size;
        // An empty input may come with a null data pointer, which memcpy must not be given even
        // for zero bytes.
        if (take) std::memcpy(out.data(), data, take);
        data += take;
        size -= take;
        return out;
    }
};

// Plain objects the module sees through their interfaces; the run owns them.
template <class I, uint32_t ClassId>
class Plain : public I {
public:
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId; }
    // These objects are members of Run, not heap objects of their own, so a release must leave
    // them alive; they end with the Run.
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
};

// The producer part of a plain object: the sinks it was given, which the run calls itself.
template <class I, uint32_t ClassId>
class PlainProducer : public Plain<I, ClassId> {
public:
    // The set holds a sink once however often it is added, so a single RemoveEventSink takes it
    // out again. The cookie is dropped.
    void AddEventSink(IEvent* sink, uint32_t) override { sinks.insert(sink); }
    void RemoveEventSink(IEvent* sink) override { sinks.erase(sink); }
    void SetEventSinkCookie(IEvent*, uint32_t) override {}
    // Weak sinks are not recorded, so neither FireAll nor the check for sinks left behind sees
    // them.
    void AddWeakEventSink(boost::weak_ptr<IEvent>, uint32_t) override {}
    void RemoveWeakEventSink(boost::weak_ptr<IEvent>) override {}
    // Borrowed pointers: a sink has to remove itself before it dies, and the destructor of Run
    // checks that the session and the relationships end with none.
    std::set<IEvent*> sinks;
};

// PlainProducer takes a single interface parameter but overrides the calls of two, so this empty
// class joins them. A Session can then also be cross-cast from IQuilletSession to IEventProducer.
class ISessionWithProducer : public IQuilletSession, public IEventProducer {};
// Answers as a session that is logged in from the start and accepts handlers without keeping them.
// Its sinks are the only state it has.
class Session final : public PlainProducer<ISessionWithProducer, kQuilletSessionClassId> {
public:
    int32_t OnRegister() override { return 1; }
    int32_t Init(IHostContext*) override { return 1; }
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    bool Login() override { return true; }
    void StopLogin() override {}
    bool IsLogined() override { return true; }
    void SetLoginHandler(IQuilletProtocolHandler*) override {}
    bool RemoveLoginHandler() override { return true; }
    void SetHeartHandler(IQuilletProtocolHandler*) override {}
    bool RemoveHeartHandler() override { return true; }
    void SetLogoutHandler(IQuilletProtocolHandler*) override {}
    bool RemoveLogoutHandler() override { return true; }
    bool AddProtocolHandler(IQuilletProtocolHandler*) override { return true; }
    void RemoveProtocolHandler(IQuilletProtocolHandler*) override {}
    void AddOneCacheTask(const CacheTask*) override {}
};

class Host final : public Plain<IQuilletProtocolHandlerHost, kQuilletProtocolHandlerHostClassId> {
public:
    int32_t Init(IHostContext*) override { return 1; }
    int32_t OnRegister() override { return 1; }
    bool Initialize() override { return true; }
    void Finalize() override {}
    // False for a handler that is already in, as the removal below is false for one that is not.
    // What remains in the set at the end is a handler the module forgot to take out.
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* h) override { return inserted.insert(h).second; }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* h) override { return inserted.erase(h) == 1; }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t* name) override {
        // The null test comes first because find builds a string from the name, and a string
        // cannot be built from a null pointer. A null name and an unknown one both give nullptr.
        auto it = name ? shared.find(name) : shared.end();
        return it == shared.end() ? nullptr : it->second;
    }
    IQuilletSession* GetQuilletSession() override { return session; }
    int32_t IncreaseLongLinkRefrence() override { return 1; }
    void ReduceLongLinkRefrence() override {}
    void AddOneCacheTask(const CacheTask*) override {}
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    // The first number handed out is 1, and numbers do not repeat within a Run short of a 32-bit
    // wrap.
    uint32_t GetNextRequestNumber() override { return ++number; }
    bool IsConnected() override { return true; }
    bool Connect() override { return true; }
    void Disconnect() override {}
    // Filled by the constructor of Run before the query starts; a name looked up earlier would
    // give nullptr. The handlers belong to the factory's side and are given back there.
    std::map<std::u16string, IQuilletProtocolHandler*> shared;
    std::set<IQuilletProtocolHandler*> inserted;
    IQuilletSession* session = nullptr;
    uint32_t number = 0;
};

class IRelationshipsWithProducer : public ISNSRelationshipManager, public IEventProducer {};
class Relationships final : public PlainProducer<IRelationshipsWithProducer, kSNSRelationshipManagerClassId> {
public:
    int32_t Init(IHostContext*) override { return 1; }
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    // Null until the constructor of Run has made the collection; from then on the real collection
    // answers.
    ISNSPlaymate* FindPlaymate(uint32_t uin) override { return collection ? collection->FindPlaymate(uin) : nullptr; }
    // Groups can be reached by id only: a walk by index finds none, although three are registered.
    uint16_t GetGroupCount() override { return 0; }
    ISNSPlaymateProvider* GetProviderByIndex(uint16_t) override { return nullptr; }
    ISNSPlaymateProvider* GetProviderByGroupId(uint16_t id) override {
        auto it = groups.find(id);
        return it == groups.end() ? nullptr : it->second;
    }
    bool IsInGroup(uint16_t, uint32_t) override { return false; }
    void BeginUpdateRelationship() override {}
    bool UpdateRelationship(const UpdateRelationshipRequest*, int32_t*) override { return false; }
    void EndUpdateRelationship() override {}
    void AckAddFriend(const AckAddFriendAnswer*) override {}
    int32_t OnRegister() override { return 1; }
    ISNSPlaymateCollection* collection = nullptr;
    // The key is unsigned, so the group that op 7 calls -2 is stored under 0xfffe (65534 - 65536 =
    // -2).
    std::map<uint16_t, ISNSPlaymateProvider*> groups;
};

// The status proxy and the invitation object: not under test here, they only take part.
class IStatusWithProducer : public ISNSStatusProxy, public IEventProducer {};
class Status final : public PlainProducer<IStatusWithProducer, kSNSStatusProxyClassId> {
public:
    int32_t Init(IHostContext*) override { return 1; }
    bool Initialize(IQuilletProtocolHandlerHost*, ISNSRelationshipManager*, ISNSCrossQueryProxy*) override {
        return true;
    }
    bool Finalize() override { return true; }
    void SetFlag(uint32_t, uint32_t, bool) override {}
    int32_t OnRegister() override { return 1; }
};
class IInviteWithProducer : public ISNSInviteToPlayGame, public IEventProducer {};
class Invite final : public PlainProducer<IInviteWithProducer, kSNSInviteToPlayGameClassId> {
public:
    int32_t Init(IHostContext*) override { return 1; }
    bool Initialize(IQuilletProtocolHandlerHost*, ISNSRelationshipManager*, ISNSCrossQueryProxy*) override {
        return true;
    }
    void Finalize() override {}
    bool InviteToPlay(const InviteRequest*) override { return true; }
    int32_t OnRegister() override { return 1; }
};

template <class E>
void FireAll(const std::set<IEvent*>& sinks, void (E::*operation)(const UpdateSuccessInfo*),
             const UpdateSuccessInfo* info) {
    // Walks a copy, because a sink may add or remove sinks during its call, which could invalidate
    // an iterator into the live set. A sink removed midway still gets its call.
    for (IEvent* sink : std::set<IEvent*>(sinks))
        if (auto* typed = dynamic_cast<E*>(sink)) (typed->*operation)(info);
}

class Run {
public:
    Run();
    ~Run();
    void Play(Script& script);

private:
    // Callers hand over lambdas that capture locals by reference and use the results straight
    // afterwards, so the hall has to run the stimulus before this returns.
    void Deliver(const std::function<void()>& stimulus) { m_hall.Deliver(stimulus); }
    // The record with its UIN put in when the member byte names a member.
    template <class R, class UinField>
    R Record(Script& script) {
        const uint8_t member = script.Byte();
        R record;
        const std::vector<uint8_t> bytes = script.Bytes(R::kSize);
        std::memcpy(record.data(), bytes.data(), R::kSize);
        // Done after the copy, so that it overwrites the UIN from the script. The 240 values below
        // 0xf0 spread evenly, 24 to a member: 0x0c is 12, 12 % 10 is 2, which gives 20003. The 16
        // values above let strangers' UINs through.
        if (member < 0xf0) record.template Set<UinField>(kFirstUin + member % kMembers);
        return record;
    }
    void Answer(std::function<void(ISNSQueryCrossSvrProtocolHandlerEvent&)> records);
    void CheckPending();

    tessaly2::ScopedManualClock m_clock;
    lumora::Hall m_hall;
    Session m_session;
    Host m_host;
    Relationships m_relationships;
    Status m_status;
    Invite m_invite;
    IProtocolHandlerFactory* m_factory = nullptr;
    // The IObject pointers are kept for giving the handlers back; m_cross and m_report are typed
    // views of the same two objects and must not be used after that.
    IObject* m_crossObject = nullptr;
    IObject* m_reportObject = nullptr;
    wendrop::CQueryCrossSvrHandler* m_cross = nullptr;
    wendrop::CNotifyReportHandler* m_report = nullptr;
    IObject* m_collectionObject = nullptr;
    std::vector<IObject*> m_providerObjects;
    IObject* m_queryObject = nullptr;
    CSNSCrossQuery* m_query = nullptr;
};

Run::Run() {
    // The fuzzer calls the entry point many times in one process, so the log, timer queue and
    // catalogue may hold state from an earlier input and are reset before use.
    fennow2::Reset();
    fennow2::SetAllLevels(0, 10);  // every line formatted, so that a bad format argument shows
    tessaly2::TimerQueue::Instance().Clear();
    // The queue outlives this Run and the lambda captures this, which is why the destructor has to
    // clear the delivery again.
    tessaly2::TimerQueue::Instance().SetDelivery([this](const std::function<void()>& task) { m_hall.Deliver(task); });
    tessaly2::RegisterClasses();
    // The reset has to come before the two registrations, and these before the factory is asked
    // for the handlers below.
    wendrop::ResetCatalogue();
    wendrop::RegisterSharedHandlers();
    wendrop::RegisterCrossQueryHandlers();
    m_hall.Context().SetModuleEntry([this](uint32_t classId) -> IObject* {
        switch (classId) {
            case kSNSPlaymateClassId:
                return static_cast<IObject*>(new CSNSPlaymate);
            case kSNSPlaymateCollectionClassId:
                return static_cast<IObject*>(new CSNSPlaymateCollection);
            case kSNSPlaymateProviderClassId:
                return static_cast<IObject*>(new CSNSPlaymateProvider);
            case kSNSCrossQueryProxyClassId:
                return static_cast<IObject*>(new CSNSCrossQueryProxy);
            case kSNSCrossQueryClassId:
                return static_cast<IObject*>(new CSNSCrossQuery);
            case kSNSStatusProxyClassId:
                // Status and Invite are handed out as pointers to members, the same object at each
                // request, whereas the cases above make a new object each time. This works because
                // Release does nothing on them.
                return static_cast<IObject*>(&m_status);
            case kSNSInviteToPlayGameClassId:
                return static_cast<IObject*>(&m_invite);
            default:
                return nullptr;
        }
    });
    m_factory = wendrop::GetProtocolHandlerFactory();
    m_hall.Context().SetProtocolHandlerFactory(m_factory);
    m_crossObject = m_factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, kQueryCrossSvrHandlerClassId);
    m_reportObject = m_factory->CreateProtocolHandler(nullptr, wendrop::kWendropModule, kNotifyReportHandlerClassId);
    m_cross = dynamic_cast<wendrop::CQueryCrossSvrHandler*>(m_crossObject);
    m_report = dynamic_cast<wendrop::CNotifyReportHandler*>(m_reportObject);
    Check(m_cross && m_report, "no shared handlers");
    // The names are the keys GetQuilletCommonProtocolHandler searches by, so both entries must be
    // in place before the query is initialised.
    m_host.shared[u"QUILLET_QUERY_CROSS_SVR_PROTOCOL"] = m_cross;
    m_host.shared[u"QUILLET_NOTIFY_REPORT_PROTOCOL"] = m_report;
    m_host.session = &m_session;

    Deliver([this] {
        m_collectionObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSPlaymateCollectionClassId);
        auto* collection = dynamic_cast<ISNSPlaymateCollection*>(m_collectionObject);
        m_relationships.collection = collection;
        // Groups 1 and 2 receive the playmates. The third, -2 as a signed 16-bit id, starts
        // without any, so that look-ups also meet an empty group.
        for (uint16_t id : {uint16_t{1}, uint16_t{2}, uint16_t{0xfffe}}) {
            IObject* object = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSPlaymateProviderClassId);
            auto* provider = dynamic_cast<ISNSPlaymateProvider*>(object);
            Check(collection && provider, "no groups");
            GroupRecord record;
            record.Set<GroupRecord::GroupId>(id);
            (void)provider->Initialize(collection, &record);
            m_providerObjects.push_back(object);
            m_relationships.groups[id] = provider;
        }
        // Needs the loop above to have run: operator[] would add a null provider for a missing id.
        // Indexes 0 to 7 (20001 to 20008) go to group 1, 8 and 9 (20009 and 20010) to group 2.
        for (uint32_t i = 0; i < kMembers; ++i) (void)m_relationships.groups[i < 8 ? 1 : 2]->AddPlaymate(kFirstUin + i);
        m_queryObject = m_hall.Context().CreateObject(nullptr, u"Idento.dll", kSNSCrossQueryClassId);
        m_query = dynamic_cast<CSNSCrossQuery*>(m_queryObject);
        Check(m_query && m_query->Initialize(&m_host, &m_relationships), "the cross query did not start");
    });
}

Run::~Run() {
    Deliver([this] {
        // Comes first, while the groups, host and session still exist, so that the query can take
        // its sinks and handlers out of them.
        m_query->Finalize();
        m_hall.Context().ReleaseObject(m_queryObject, 0);
        for (IObject* object : m_providerObjects) {
            // The providers were initialised with the collection, so they let go of it before it
            // is released below.
            dynamic_cast<ISNSPlaymateProvider*>(object)->Uninitialize();
            m_hall.Context().ReleaseObject(object, 0);
        }
        m_hall.Context().ReleaseObject(m_collectionObject, 0);
    });
    // Some releases are put off, and an object still waiting for its release would count as a
    // leftover in the checks that follow.
    m_hall.Context().FlushDeferredReleases();
    m_clock->Advance(120000);  // what the requests left to time out runs out
    // Only now are the shared handlers returned: the query is finalised and the time-outs have
    // run, so nothing should need them any more.
    Check(m_factory->ReleaseProtocolHandler(m_crossObject, 0) == 1, "the cross-server handler was not given back");
    Check(m_factory->ReleaseProtocolHandler(m_reportObject, 0) == 1, "the report handler was not given back");
    Check(m_host.inserted.empty(), "a handler was left in the host");
    Check(m_session.sinks.empty() && m_relationships.sinks.empty(), "a sink was left behind");
    Check(m_hall.Leftovers().empty(), "the hall has leftovers");
    Check(wendrop::OutstandingClassIds().empty(), "a protocol object was not given back");
    Check(tessaly2::LiveTimerCount() == 0, "a timer is still alive");
    Check(kelmar2::OutstandingObjectClassIds().empty(), "a Kelmar2 factory object was not given back");
    // Drops the lambda that points at this Run before the object is gone.
    tessaly2::TimerQueue::Instance().SetDelivery(nullptr);
    tessaly2::TimerQueue::Instance().Clear();
    wendrop::ResetCatalogue();
    (void)wendrop::TakeDiagnostics();
    fennow2::Reset();
}

void Run::Answer(std::function<void(ISNSQueryCrossSvrProtocolHandlerEvent&)> records) {
    // Wraps one record in a begin and an end, so the sink sees a complete answer of a single
    // record. The callback is captured by value and does not depend on this call's parameter
    // staying alive.
    m_cross->Push([records](ISNSQueryCrossSvrProtocolHandlerEvent& sink) {
        sink.OnQueryAnswerBegin();
        records(sink);
        sink.OnQueryAnswerEnd();
    });
    // A zero advance gives the clock its turn without using up time, so answers do not bring the
    // open requests closer to their time-out; only op 7 does.
    m_clock->Advance(0);
}

// A copy of exactly the record's size on the heap, so that a read past it is caught.
template <class R>
std::shared_ptr<std::vector<uint8_t>> Exact(const R& record) {
    // Shared ownership lets the lambda given to Answer carry the block with it, so the bytes live
    // as long as the push that uses them.
    return std::make_shared<std::vector<uint8_t>>(record.bytes.begin(), record.bytes.end());
}
// Gives a view into the block without owning it; the caller must hold the shared pointer while the
// view is in use.
template <class R>
const R* As(const std::shared_ptr<std::vector<uint8_t>>& bytes) {
    return reinterpret_cast<const R*>(bytes->data());
}

void Run::CheckPending() {
    auto* proxy = dynamic_cast<CSNSCrossQueryProxy*>(m_query->ProxyForTesting());
    Check(proxy != nullptr, "no proxy");
    const auto& ranks = proxy->PendingRanksForTesting();
    // Duplicates vanish in a set, so the sizes differ exactly when a key is in the list twice:
    // keys 5, 7, 5 give a set of 2 against a list of 3.
    Check(std::set<uint64_t>(ranks.begin(), ranks.end()).size() == ranks.size(), "a rank is pending twice");
    const auto& own = proxy->PendingOwnRanksForTesting();
    Check(std::set<uint32_t>(own.begin(), own.end()).size() == own.size(), "an own rank is pending twice");
}

void Run::Play(Script& script) {
    // Each round uses up at least the op byte, so the loop ends with the script even without the
    // cap.
    for (size_t op = 0; op < kMaxOps && !script.Empty(); ++op) {
        switch (script.Byte() % 8) {
            case 0: {
                GroupCountRecord record;
                const std::vector<uint8_t> bytes = script.Bytes(GroupCountRecord::kSize);
                std::memcpy(record.data(), bytes.data(), record.size());
                auto copy = Exact(record);
                Answer([copy](auto& sink) { sink.OnGroupCountRecord(As<GroupCountRecord>(copy)); });
                break;
            }
            case 1: {
                auto copy = Exact(Record<PlaymateInfo, PlaymateInfo::Uin>(script));
                Answer([copy](auto& sink) { sink.OnPlaymateRecord(As<PlaymateInfo>(copy)); });
                break;
            }
            case 2: {
                auto copy = Exact(Record<StatusRecord, StatusRecord::Uin>(script));
                Answer([copy](auto& sink) { sink.OnPlaymateStatus(As<StatusRecord>(copy)); });
                break;
            }
            case 3: {
                auto copy = Exact(Record<CrossSvrRankRecord, CrossSvrRankRecord::Uin>(script));
                Answer([copy](auto& sink) { sink.OnRankRecord(As<CrossSvrRankRecord>(copy)); });
                break;
            }
            case 4: {
                // Raw bytes as the scenario gives them: a report push, or a cross-server answer of
                // kind-and-length framed records.
                const uint16_t length = static_cast<uint16_t>(script.Byte() | script.Byte() << 8);
                // The remainder lets a push have 0 to 4096 bytes: 4096 stays 4096, 4097 becomes 0,
                // and 0x8001 (32769) becomes 4090. The top bit also picks the receiving handler
                // below. If the script runs short, zeros fill the push to this length.
                const std::vector<uint8_t> raw = script.Bytes(length % (kMaxRawPush + 1));
                Deliver([&] {
                    (void)(length & 0x8000 ? m_cross->DeliverPushBytes(raw) : m_report->DeliverPushBytes(raw));
                });
                break;
            }
            case 5: {
                const GameStatusList list = Record<GameStatusList, GameStatusList::Uin>(script);
                // Run never creates this handler itself, so it is looked up at each use. It must
                // exist even when this is the first op, hence starting the query has to be enough
                // to bring it about.
                auto* handler = wendrop::FindLatest<wendrop::CGetGameListHandler>(kGetGameListHandlerClassId);
                Check(handler != nullptr, "no game-list handler");
                handler->AnswerGameStatusList(std::vector<uint8_t>(list.bytes.begin(), list.bytes.end()));
                m_clock->Advance(0);
                break;
            }
            case 6: {
                const uint8_t member = script.Byte();
                UpdateSuccessInfo info;
                // Here the member byte has no escape value: 0xf0 and above also name one of the
                // ten playmates.
                info.Set<UpdateSuccessInfo::Uin>(kFirstUin + member % kMembers);
                // Gives 0, 1 or 2. Group 0 is not registered, so a move can come from or go to a
                // group that GetProviderByGroupId does not know, and both ends can be the same.
                info.Set<UpdateSuccessInfo::FromGroup>(script.Byte() % 3);
                info.Set<UpdateSuccessInfo::ToGroup>(script.Byte() % 3);
                Deliver([&] {
                    // Only the event is sent. Nothing here moves the playmate between the
                    // providers, so the module may hear of a move that the groups do not show.
                    FireAll(m_relationships.sinks, &ISNSRelationshipManagerEvent::OnUpdateRelationshipSuccess, &info);
                });
                break;
            }
            // Reached for 7 alone, as the remainder of 8 leaves nothing else over.
            default: {
                const uint8_t group = script.Byte();
                const uint8_t gameType = script.Byte() % 4;
                const int16_t rank = static_cast<int16_t>(script.Byte() | script.Byte() << 8);
                // The four operand bytes are read before this choice, so the op has the same
                // length in both forms.
                if (group & 0x80) {
                    (void)m_cross->TimeOut();
                } else {
                    // The low two bits choose the group: 1 and 2 are the filled ones, 3 becomes -2
                    // and 0 is unregistered. A group byte of 0x07 thus asks for group -2.
                    const int16_t id = (group & 3) == 3 ? int16_t{-2} : static_cast<int16_t>(group & 3);
                    Deliver([&] {
                        (void)m_query->ProxyForTesting()->GetPlaymateByRank(id, gameType, rank);
                        (void)m_query->ProxyForTesting()->GetMyRank(id, gameType);
                    });
                }
                // Applies to look-ups as well as time-outs, so requests age while the script runs;
                // 500 ops move the clock by at most 500 s.
                m_clock->Advance(1000);
                break;
            }
        }
        CheckPending();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script{data, size};
    // A fresh Run for each input keeps results independent of earlier inputs. It is destroyed on
    // return, so its leftover checks belong to the test, and an empty input still exercises start
    // and shutdown.
    Run run;
    run.Play(script);
    return 0;
}
