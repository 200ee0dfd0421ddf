/*
 * Plays the room VIP object: SetPlayerValues stores a player's values, and the getters build icon
 * paths, tooltips and links from them. Calls are noted in a state shared by all objects, so a test
 * can still read them after the object is released. The catalogue creates objects through the
 * factory in RegisterRoomVipClass.
 */
#include "platform/dunvel/RoomVipInfo.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>

#include "platform/crt/WideFormat.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IRoomVipInfo.h"

namespace dunvel {
namespace {

struct RoomVipState {
    std::vector<RoomVipCall> calls;
    // Stays set until changed, for objects made before and after; ClearRoomVipCalls does not reset
    // it.
    bool initializeFails = false;
    size_t live = 0;
};

RoomVipState& Shared() {
    static RoomVipState state;
    return state;
}

void Note(std::string operation, std::vector<int32_t> numbers = {}, std::u16string text = {}) {
    Shared().calls.push_back(RoomVipCall{std::move(operation), std::move(numbers), std::move(text)});
}

// Copies text into buffer, cut to size - 1; answers the length written.
int32_t CopyOut(const std::u16string& text, char16_t* buffer, int32_t size) {
    // The size counts the closing zero: with size 4, "VIP level 3" becomes "VIP" and the answer is
    // 3. Without a buffer or with a size of 0 or less nothing is written, which also keeps size -
    // 1 from going negative below.
    if (!buffer || size <= 0) return 0;
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<int32_t>(n);
}

class CRoomVipInfo final : public IRoomVipInfo {
public:
    CRoomVipInfo() { ++Shared().live; }
    ~CRoomVipInfo() { --Shared().live; }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kRoomVipInfoClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t Initialize() override {
        // Noted before the answer is chosen, so a failing call shows up as well.
        Note("Initialize");
        return Shared().initializeFails ? 0 : 1;
    }
    void SetPlayerValues(int32_t value1, int32_t value2, int32_t value3, int32_t value4) override {
        // The fourth value is kept only in this record.
        Note("SetPlayerValues", {value1, value2, value3, value4});
        m_level = value1;
        m_flags = value2;
        m_annual = value3;
    }
    const char16_t* GetVipIconPath() override {
        // Level 3 with flags 2 gives "roomvip\vip_3_gray.png", as bit 0 is clear. Without a level
        // the path is empty, not null. Both path getters share m_path, so a returned pointer holds
        // only until the next of these calls on the same object.
        m_path = m_level > 0 ? crt::Format(u"roomvip\\vip_%d%s.png", m_level, (m_flags & 1) ? u"" : u"_gray") : u"";
        return m_path.c_str();
    }
    const char16_t* GetAnnualIconPath() override {
        m_path = m_annual ? u"roomvip\\annual.png" : u"";
        return m_path.c_str();
    }
    int32_t GetVipTooltip(char16_t* buffer, int32_t size) override {
        return CopyOut(m_level > 0 ? crt::Format(u"VIP level %d", m_level) : std::u16string(), buffer, size);
    }
    int32_t GetAnnualTooltip(char16_t* buffer, int32_t size) override {
        return CopyOut(m_annual ? std::u16string(u"Annual-fee member") : std::u16string(), buffer, size);
    }
    int32_t GetVipUrl(char16_t* buffer, int32_t size, int32_t kind) override {
        // Only the kind is noted; the link is built even when the level is 0.
        Note("GetVipUrl", {kind});
        return CopyOut(crt::Format(u"http://vip.lumora.example/room/vip?level=%d&src=%d", m_level, kind), buffer, size);
    }
    int32_t GetAnnualUrl(char16_t* buffer, int32_t size, int32_t kind) override {
        Note("GetAnnualUrl", {kind});
        return CopyOut(crt::Format(u"http://vip.lumora.example/room/annual?src=%d", kind), buffer, size);
    }
    int32_t ExecuteUrl(const char16_t* url) override {
        // A null or empty link answers 0 and leaves no record; any other is just recorded and
        // nothing is opened.
        if (!url || !*url) return 0;
        Note("ExecuteUrl", {}, url);
        return 1;
    }

private:
    int32_t m_level = 0;
    int32_t m_flags = 0;
    int32_t m_annual = 0;
    std::u16string m_path;
};

}  // namespace

void RegisterRoomVipClass() {
    kelmar2::RegisterClass(kRoomVipInfoModule, kRoomVipInfoClassId,
                           [](IObject*) -> IObject* { return new CRoomVipInfo; });
}
void UnregisterRoomVipClass() { kelmar2::UnregisterClass(kRoomVipInfoModule, kRoomVipInfoClassId); }

const std::vector<RoomVipCall>& RoomVipCalls() { return Shared().calls; }
void ClearRoomVipCalls() { Shared().calls.clear(); }
void SetRoomVipInitializeFails(bool fails) { Shared().initializeFails = fails; }
size_t LiveRoomVipCount() { return Shared().live; }

}  // namespace dunvel
