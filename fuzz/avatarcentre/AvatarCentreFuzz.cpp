// Input: byte 0 picks the list (bits 0-2), whether the own-player manager is there (bit 3) and
// the buffer size (bits 4-6); bytes 1-4 are the index; the rest is the configuration text as
// UTF-16LE units (NULs dropped), and also the avatar record's bytes. A list entry is the whole value of its key
// or of its default key cut to the buffer, never written past it; an index whose key would not fit
// gives the default; the centre keeps the record as pushed, stamped with the manager's UIN and sex.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "ownplayer/avatarcentre/CRegionFileAdapter.h"
#include "ownplayer/avatarcentre/CSelfAvatarInfoCenter.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "platform/lumora/ConfigurationStore.h"
#include "platform/lumora/Hall.h"

namespace {

constexpr uint32_t kUin = 4100123;
constexpr int32_t kSex = 2;

void Check(bool condition) {
    if (!condition) std::abort();
}

class StampManager final : public CIdentoManager {
public:
    uint32_t GetUin() override { return kUin; }
    int32_t GetSex() override { return kSex; }
};

struct Heard : IEventImpl<ISelfAvatarInfoCenterEvent> {
    void OnAvatarInfoChanged(const void* record) override { last = record, ++count; }
    const void* last = nullptr;
    int count = 0;
};

using ListRead = int32_t (CRegionFileAdapter::*)(char16_t*, int32_t, int32_t);
struct List {
    ListRead read;
    const char16_t* section;
};
const List kLists[] = {
    {&CRegionFileAdapter::GetCountryList, u"Country"},
    {&CRegionFileAdapter::GetProvinceList, u"Province"},
    {&CRegionFileAdapter::GetCityList, u"City"},
    {&CRegionFileAdapter::GetTownList, u"Town"},
    {&CRegionFileAdapter::GetDegreeList, u"Degree"},
    {&CRegionFileAdapter::GetBloodTypeList, u"BloodType"},
    {&CRegionFileAdapter::GetConstellationList, u"Constellation"},
    {&CRegionFileAdapter::GetChineseZodiacList, u"ChineseZodiac"},
};

// The whole value of a key, or nothing when absent.
bool Value(lumora::ConfigurationStore& store, const std::u16string& section, const std::u16string& key,
           std::u16string& out) {
    std::vector<char16_t> buffer(70000);
    if (store.GetString(section.c_str(), key.c_str(), buffer.data(), static_cast<uint32_t>(buffer.size())) < 0)
        return false;
    out = buffer.data();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lumora::Hall* hall = [] {
        auto* h = new lumora::Hall;
        h->Context().SetModuleEntry([](uint32_t classId) -> IObject* {
            return classId == kSelfAvatarInfoCenterClassId ? static_cast<IObject*>(new CSelfAvatarInfoCenter) : nullptr;
        });
        return h;
    }();
    static StampManager* manager = new StampManager;
    static ISelfAvatarInfoCenter* centre = [] {
        IObject* object = hall->Context().CreateObject(nullptr, u"Idento.dll", kSelfAvatarInfoCenterClassId);
        auto* c = dynamic_cast<ISelfAvatarInfoCenter*>(object);
        Check(c != nullptr);
        return c;
    }();
    static Heard heard;
    static bool attached = [] {
        auto* producer = dynamic_cast<IEventProducer*>(centre);
        Check(producer != nullptr);
        producer->AddEventSink(&heard, 0);
        return true;
    }();
    (void)attached;
    if (size < 5) return 0;

    const List& list = kLists[data[0] & 7];
    const bool withManager = (data[0] & 8) != 0;
    static const int32_t kSizes[] = {1, 2, 3, 8, 64, 260, 0, -5};
    const int32_t bufferSize = kSizes[(data[0] >> 4) & 7];
    int32_t index = 0;
    std::memcpy(&index, data + 1, 4);
    std::u16string text;
    for (size_t i = 5; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit) text.push_back(unit);  // a settings text holds no NUL
    }

    lumora::ConfigurationStore store;
    store.Load(text);
    CRegionFileAdapter adapter;
    std::vector<char16_t> buffer(static_cast<size_t>(std::max(bufferSize, 0)) + 1, u'#');
    Check((adapter.*list.read)(buffer.data(), bufferSize, index) == 0);  // nothing attached: no entry
    Check(adapter.AttachReader(&store) == 1);
    const int32_t answer = (adapter.*list.read)(buffer.data(), bufferSize, index);
    Check(buffer.back() == u'#');  // the unit after the buffer
    if (bufferSize <= 0) {
        Check(answer == 0 && buffer[0] == u'#');
    } else {
        const std::u16string section = list.section;
        const std::u16string key = section + [&] {
            const std::string digits = std::to_string(index);
            return std::u16string(digits.begin(), digits.end());
        }();
        std::u16string entry, fallback;
        const bool hasEntry = key.size() < 20 && Value(store, section, key, entry) && !entry.empty() && bufferSize > 1;
        if (!Value(store, section, section + u"Default", fallback)) fallback.clear();
        const std::u16string& expected = hasEntry ? entry : fallback;
        Check(answer == (hasEntry ? 1 : 0));
        Check(std::u16string(buffer.data()) == expected.substr(0, static_cast<size_t>(bufferSize) - 1));
    }

    // The avatar record: the rest of the bytes, repeated over its size.
    std::unique_ptr<uint8_t[]> record(new uint8_t[CSelfAvatarInfoCenter::kRecordSize]);
    for (size_t i = 0; i < CSelfAvatarInfoCenter::kRecordSize; ++i) record[i] = size > 5 ? data[5 + i % (size - 5)] : 0;
    if (withManager)
        hall->Objects().RegisterGlobalObject(kIdentoManagerGlobalId,
                                             static_cast<IObject*>(static_cast<IIdentoManager*>(manager)));
    const int before = heard.count;
    centre->SetAvatarInfo(record.get());
    hall->Objects().UnregisterGlobalObject(kIdentoManagerGlobalId);
    const void* kept = nullptr;
    Check(centre->GetAvatarInfo(&kept) == 1 && kept != nullptr && kept != record.get());
    Check(heard.count == before + 1 && heard.last == kept);
    const auto* bytes = static_cast<const uint8_t*>(kept);
    if (withManager) {
        uint32_t uin = 0;
        int32_t sex = 0;
        std::memcpy(&uin, bytes, 4);
        std::memcpy(&sex, bytes + CSelfAvatarInfoCenter::kSexOffset, 4);
        Check(uin == kUin && sex == kSex);
        Check(std::memcmp(bytes + 4, record.get() + 4, CSelfAvatarInfoCenter::kSexOffset - 4) == 0);
    } else {
        Check(std::memcmp(bytes, record.get(), CSelfAvatarInfoCenter::kRecordSize) == 0);
    }
    centre->SetAvatarInfo(nullptr);  // ignored
    Check(centre->GetAvatarInfo(&kept) == 1 && std::memcmp(kept, bytes, 4) == 0);
    Check(centre->GetAvatarInfo(nullptr) == 0);
    return 0;
}
