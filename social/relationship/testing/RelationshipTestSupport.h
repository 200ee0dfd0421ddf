#pragma once
// The hall around the relationship manager in its tests: the social host and session it is
// given (both recording what they are asked, in one log with the handlers' sends), the recent
// playmates it creates, the own-player manager, the hall's state, lobby and statistics services,
// and builders of the server's answers and pushes.
#include <cstdio>
#include <cstring>
#include <gmock/gmock.h>
#include <map>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CHallStateStandIn.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/statreport/StatReportCenterStandIn.h"
#include "platform/testkit/FakeObject.h"
#include "platform/wendrop/StandInProtocolHandler.h"
#include "social/interfaces/IQuilletSession.h"
#include "social/interfaces/ISNSUpdateRecentPlaymate.h"
#include "social/interfaces/PlaymateRecords.h"

namespace relationship_test {

inline std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

inline uint32_t ClassOf(IQuilletProtocolHandler* handler) { return handler ? handler->GetClassID() : 0; }

class ISessionWithProducer : public IQuilletSession, public IEventProducer {};

// The session as the manager sees it: every call it is given goes into the log.
class FakeSession final : public testkit::FakeProducerObject<ISessionWithProducer, kQuilletSessionClassId> {
public:
    explicit FakeSession(std::vector<std::string>& log) : m_log(log) {}
    bool Initialize(IQuilletProtocolHandlerHost*) override { return true; }
    void Finalize() override {}
    bool Login() override { return Note("Login"), true; }
    void StopLogin() override { Note("StopLogin"); }
    bool IsLogined() override { return false; }
    void SetLoginHandler(IQuilletProtocolHandler* h) override { Note("SetLoginHandler " + Hex(ClassOf(h))); }
    bool RemoveLoginHandler() override { return Note("RemoveLoginHandler"), true; }
    void SetHeartHandler(IQuilletProtocolHandler* h) override { Note("SetHeartHandler " + Hex(ClassOf(h))); }
    bool RemoveHeartHandler() override { return Note("RemoveHeartHandler"), true; }
    void SetLogoutHandler(IQuilletProtocolHandler* h) override { Note("SetLogoutHandler " + Hex(ClassOf(h))); }
    bool RemoveLogoutHandler() override { return Note("RemoveLogoutHandler"), true; }
    bool AddProtocolHandler(IQuilletProtocolHandler* h) override {
        Note("AddProtocolHandler " + Hex(ClassOf(h)));
        h->SetSession(this);
        return true;
    }
    void RemoveProtocolHandler(IQuilletProtocolHandler* h) override {
        Note("RemoveProtocolHandler " + Hex(ClassOf(h)));
        h->SetSession(nullptr);
    }
    void AddOneCacheTask(const CacheTask*) override {}

private:
    void Note(const std::string& line) { m_log.push_back(line); }
    std::vector<std::string>& m_log;
};

// The social host: hands out the session and the shared handlers under their names.
class FakeHost final : public testkit::FakeObject<IQuilletProtocolHandlerHost, kQuilletProtocolHandlerHostClassId> {
public:
    FakeHost(std::vector<std::string>& log, IQuilletSession* session) : m_log(log), m_session(session) {}
    bool Initialize() override { return true; }
    void Finalize() override {}
    bool InsertQuilletProtocolHandler(IQuilletProtocolHandler* h) override {
        m_log.push_back("Insert " + Hex(ClassOf(h)));
        return true;
    }
    bool RemoveQuilletProtocolHandler(IQuilletProtocolHandler* h) override {
        m_log.push_back("Remove " + Hex(ClassOf(h)));
        return true;
    }
    IQuilletProtocolHandler* GetQuilletCommonProtocolHandler(const char16_t* name) override {
        auto it = name ? shared.find(name) : shared.end();
        return it == shared.end() ? nullptr : it->second;
    }
    IQuilletSession* GetQuilletSession() override { return m_session; }
    int32_t IncreaseLongLinkRefrence() override { return 1; }
    void ReduceLongLinkRefrence() override {}
    void AddOneCacheTask(const CacheTask*) override {}
    void DeleteOneCacheTask(uint32_t) override {}
    void TouchLastActiveTime() override {}
    uint32_t GetNextRequestNumber() override { return 1; }
    bool IsConnected() override { return true; }
    bool Connect() override { return true; }
    void Disconnect() override {}

    std::map<std::u16string, IQuilletProtocolHandler*> shared;

private:
    std::vector<std::string>& m_log;
    IQuilletSession* m_session;
};

class IRecentWithProducer : public ISNSUpdateRecentPlaymate, public IEventProducer {};

// The recent playmates: a list the test sets, events the test fires.
class FakeRecent final : public testkit::FakeProducerObject<IRecentWithProducer, kSNSUpdateRecentPlaymateClassId> {
public:
    int16_t GetCount() override { return static_cast<int16_t>(uins.size()); }
    int16_t GetRecentList(uint32_t* out, int16_t max) override {
        if (!out || max < 1) return 0;
        const size_t n = std::min(uins.size(), static_cast<size_t>(max));
        std::copy(uins.begin(), uins.begin() + static_cast<std::ptrdiff_t>(n), out);
        return static_cast<int16_t>(n);
    }
    std::vector<uint32_t> uins;
};

// --- The server's bytes ------------------------------------------------------------------------------

struct Bytes {
    std::vector<uint8_t> data;
    explicit Bytes(size_t size) : data(size, 0) {}
    template <class T>
    Bytes& At(size_t offset, T value) {
        std::memcpy(data.data() + offset, &value, sizeof value);
        return *this;
    }
    Bytes& Text(size_t offset, const std::u16string& text) {
        std::memcpy(data.data() + offset, text.data(), text.size() * 2);
        return *this;
    }
};

struct GroupSpec {
    uint16_t id;
    std::vector<uint32_t> uins;
    std::u16string name;
    int16_t count = -1;  // the record's count word; -1: the number of UINs
};

inline std::vector<uint8_t> FetchAnswer(const std::vector<GroupSpec>& groups, int16_t count = -1) {
    Bytes answer(4 + groups.size() * GroupRecord::kSize);
    answer.At<int16_t>(0, count >= 0 ? count : static_cast<int16_t>(groups.size()));
    for (size_t i = 0; i < groups.size(); ++i) {
        const size_t base = 4 + i * GroupRecord::kSize;
        answer.At<uint16_t>(base, groups[i].id);
        answer.At<int16_t>(base + 2,
                           groups[i].count >= 0 ? groups[i].count : static_cast<int16_t>(groups[i].uins.size()));
        for (size_t j = 0; j < groups[i].uins.size() && j < 400; ++j)
            answer.At<uint32_t>(base + 4 + j * 4, groups[i].uins[j]);
        answer.Text(base + 1604, groups[i].name);
    }
    return answer.data;
}

inline std::vector<uint8_t> SuccessPush(uint32_t uin, uint16_t word, uint16_t from, uint16_t to,
                                        const std::u16string& nick = u"") {
    return Bytes(98)
        .At<uint32_t>(8, uin)
        .At<uint16_t>(12, word)
        .At<uint16_t>(14, from)
        .At<uint16_t>(16, to)
        .Text(18, nick)
        .data;
}

inline std::vector<uint8_t> FailPush(uint32_t uin, uint16_t from, uint16_t to, uint16_t reason,
                                     const std::u16string& nick = u"", const std::u16string& text1 = u"") {
    return Bytes(1634)
        .At<uint32_t>(8, uin)
        .At<uint16_t>(12, from)
        .At<uint16_t>(14, to)
        .At<uint16_t>(16, reason)
        .Text(18, nick)
        .Text(98, text1)
        .data;
}

inline std::vector<uint8_t> AddFriendPush(uint32_t asker, uint16_t word, uint8_t dataByte, const std::u16string& nick1,
                                          const std::u16string& nick2) {
    Bytes push(238);
    push.At<uint32_t>(8, asker).At<uint16_t>(12, word).Text(78, nick1).Text(158, nick2);
    for (size_t i = 0; i < 64; ++i) push.At<uint8_t>(14 + i, static_cast<uint8_t>(dataByte + i));
    return push.data;
}

}  // namespace relationship_test
