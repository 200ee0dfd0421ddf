// Input: up to eight answers, each a head byte, a 16-bit length and that many bytes. The head's
// low 3 bits pick the handler (common notice, save answer, detail answer, VIP answer, game
// repository answer), bit 7 how the bytes are laid (set: patches of a 16-bit offset, a length byte
// and that many bytes, so that small inputs reach the far fields; clear: from offset 0). Save and
// detail answers take their result word (and the save its sent mask) from the first bytes. Each
// answer sits in an exact-size block. A fresh manager is started for every input, and after each
// answer what it serves is checked against a plain model: the notice block and coin count, the
// detail record (kept or replaced whole), the face history, the repository result, readiness;
// at the end the login key shows in no log line and no settings file.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/files/TINIFileManipulate.h"
#include "core/framework/IEventImpl.h"
#include "ownplayer/interfaces/ISelfVipInfoHelper.h"
#include "ownplayer/manager/CIdentoManager.h"
#include "ownplayer/records/AvatarChangeAnswer.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/UserVipInfo.h"
#include "ownplayer/vip/CSelfVipInfoHelper.h"
#include "ownplayer/vip/CVipInfoHelper.h"
#include "platform/fennow2/LogStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/Hall.h"
#include "platform/tessaly2/Clock.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/winfile/FileSystem.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/CommonNoticeInfo.h"

namespace {

constexpr uint32_t kUin = 10001;
constexpr uint32_t kCoinItem = 540010003;
constexpr uint8_t kKey[] = {0xC3, 0x5E, 0xA7, 0x19, 0x42, 0xD0, 0x8B, 0x6F};
constexpr char16_t kKeyHex[] = u"c35ea71942d08b6f";

// The failed check's line goes to stderr, as the stack of an inlined check does not show it.
void Check(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// C: on a temporary folder with the hall in C:\Lumora, for the whole run.
const win::ScopedTempDrive& Drive() {
    static const win::ScopedTempDrive drive;
    return drive;
}

void SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    (void)Drive();
    kelmar2::Install();
    fennow2::Install();
    fennow2::SetAllLevels(0, 10);  // every line written, so that a leak into one is seen
    tessaly2::RegisterClasses();
}

struct Listener : IEventImpl<IIdentoManagerEvent> {
    void OnGameRepositoryResult(uint32_t a, uint32_t b, uint32_t c) override { results.push_back({a, b, c}); }
    void OnIdentoReady() override { ++ready; }
    void OnNoticeBlockChanged() override { ++notices; }
    void OnChangeAvatarInfoResult(uint32_t result, uint32_t flags) override { changes.push_back({result, flags, 0}); }
    std::vector<std::array<uint32_t, 3>> results;
    std::vector<std::array<uint32_t, 3>> changes;
    int ready = 0;
    int notices = 0;
};

// A record of type R laid from the answer's bytes (from skip on), as the head asked.
template <class R>
std::unique_ptr<R> Lay(const uint8_t* bytes, size_t size, bool patches) {
    auto record = std::make_unique<R>();
    if (!patches) {
        std::memcpy(record->data(), bytes, std::min(size, R::kSize));
        return record;
    }
    for (size_t at = 0; at + 3 <= size;) {
        const size_t offset = (static_cast<size_t>(bytes[at]) | static_cast<size_t>(bytes[at + 1]) << 8) % R::kSize;
        size_t length = bytes[at + 2];
        at += 3;
        length = std::min({length, size - at, R::kSize - offset});
        std::memcpy(record->data() + offset, bytes + at, length);
        at += length;
    }
    return record;
}

uint32_t Word(const uint8_t* bytes, size_t size, size_t at) {
    uint32_t value = 0;
    if (at + 4 <= size) std::memcpy(&value, bytes + at, 4);
    return value;
}

uint64_t BigEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

std::vector<uint8_t> DetailCopy(IIdentoManager& manager, bool& present) {
    std::vector<uint8_t> out(BaseIdentoInfo::kSize);
    const uint16_t size = static_cast<uint16_t>(BaseIdentoInfo::kSize);
    std::memcpy(out.data(), &size, 2);
    present = manager.GetDetailIdento(out.data()) != 0;
    return out;
}

// What the manager must serve, kept beside it.
struct Model {
    bool detail = false;
    bool vip = false;
    uint32_t coins = 0;
    uint32_t block[8] = {};
    std::vector<uint8_t> record;  // the detail record served, once one was taken
};

void Notice(CIdentoManager& manager, Model& model, const uint8_t* bytes, size_t size, bool patches) {
    auto notice = Lay<CommonNoticeInfo>(bytes, size, patches);
    std::unique_ptr<uint8_t[]> block(new uint8_t[CommonNoticeInfo::kSize]);
    std::memcpy(block.get(), notice->data(), CommonNoticeInfo::kSize);
    manager.OnCommonNotice(block.get());

    const uint16_t type = notice->Get<CommonNoticeInfo::Type>();
    const size_t length = notice->Get<CommonNoticeInfo::PayloadLength>();
    const uint8_t* payload = notice->Payload();
    if (!notice->PayloadFits()) return;
    if (type == CommonNoticeInfo::kTypeSelfFamily && length >= 32) {
        for (size_t i = 0; i < 8; ++i) model.block[i] = static_cast<uint32_t>(BigEndian(payload + 4 * i, 4));
        // The block is part of the detail record the manager serves.
        if (model.detail)
            std::memcpy(model.record.data() + BaseIdentoInfo::kSelfFamilyInfoOffset, model.block, sizeof model.block);
    } else if (type == CommonNoticeInfo::kTypeRefreshItems) {
        // A read past the payload fails and leaves its value; later reads fail as well.
        const uint32_t flag = length >= 4 ? static_cast<uint32_t>(BigEndian(payload, 4)) : 0xFFFFFFFFu;
        if (!(flag & 2u)) return;
        const uint32_t item = length >= 8 ? static_cast<uint32_t>(BigEndian(payload + 4, 4)) : 0;
        if (item != kCoinItem) return;
        const uint32_t how = length >= 12 ? static_cast<uint32_t>(BigEndian(payload + 8, 4)) : 0xFFFFFFFFu;
        const uint32_t coins = length >= 20 ? static_cast<uint32_t>(BigEndian(payload + 12, 8)) : 0;
        if (how == 0)
            model.coins += coins;
        else if (how == 1)
            model.coins = coins;
    }
}

void Detail(CIdentoManager& manager, Model& model, const uint8_t* bytes, size_t size, bool patches) {
    const uint32_t result = Word(bytes, size, 0) & 3u;  // mostly 0, the code the hall answers for success
    const size_t skip = std::min<size_t>(size, 4);
    auto record = Lay<BaseIdentoInfo>(bytes + skip, size - skip, patches);
    if (size >= 1 && (bytes[0] & 4))
        record->Set<BaseIdentoInfo::SizeWord>(static_cast<uint16_t>(BaseIdentoInfo::kSize));
    std::unique_ptr<uint8_t[]> block(new uint8_t[BaseIdentoInfo::kSize]);
    std::memcpy(block.get(), record->data(), BaseIdentoInfo::kSize);
    manager.OnDetailIdento(result, reinterpret_cast<const BaseIdentoInfo*>(block.get()));
    if (result != 0 || !record->CountsAreValid()) return;
    model.detail = true;
    model.coins = record->Get<BaseIdentoInfo::CoinCount>();
    std::memcpy(model.block, record->data() + BaseIdentoInfo::kSelfFamilyInfoOffset, sizeof model.block);
    model.record.assign(record->data(), record->data() + BaseIdentoInfo::kSize);
}

void Save(CIdentoManager& manager, Model& model, Listener& listener, const uint8_t* bytes, size_t size, bool patches) {
    const uint32_t result = Word(bytes, size, 0) & 1u;
    const uint32_t mask = Word(bytes, size, 4);
    const size_t skip = std::min<size_t>(size, 8);
    auto answer = Lay<AvatarChangeAnswer>(bytes + skip, size - skip, patches);
    std::unique_ptr<uint8_t[]> block(new uint8_t[AvatarChangeAnswer::kSize]);
    std::memcpy(block.get(), answer->data(), AvatarChangeAnswer::kSize);
    const size_t heard = listener.changes.size();
    uint32_t before = 0;
    const uint32_t* oldIds = manager.GetAvatarHistory(&before);
    const std::vector<uint32_t> old(oldIds, oldIds + before);
    manager.OnSaveAvatarAnswer(result, mask, reinterpret_cast<const AvatarChangeAnswer*>(block.get()));

    // Every answer is told once, with what was sent, and ends the save.
    Check(listener.changes.size() == heard + 1 && listener.changes.back()[0] == result &&
          listener.changes.back()[1] == mask);
    uint32_t count = 0;
    const uint32_t* ids = manager.GetAvatarHistory(&count);
    Check(count <= static_cast<uint32_t>(BaseIdentoInfo::kMaxHistory));
    const int32_t given = answer->HistoryCountInRecord();
    if (result == 0 && (mask & ChangeAvatarInfo::kModifyFaceId) && given >= 1) {
        Check(count == static_cast<uint32_t>(given));
        for (int32_t i = 0; i < given; ++i) Check(ids[i] == answer->HistoryId(i));
        Check(static_cast<uint32_t>(static_cast<uint16_t>(manager.GetFaceId())) == (answer->HistoryId(0) & 0xFFFF));
        if (model.detail) {
            std::memcpy(model.record.data() + 17056, &given, 4);
            for (int32_t i = 0; i < given; ++i) {
                const uint32_t id = answer->HistoryId(i);
                std::memcpy(model.record.data() + BaseIdentoInfo::kHistoryOffset + 4 * static_cast<size_t>(i), &id, 4);
            }
        }
    } else {
        Check(std::vector<uint32_t>(ids, ids + count) == old);
    }
    if (model.detail) {
        // Only the flag words, the small settings and the history may change in the kept record.
        bool present = false;
        std::vector<uint8_t> now = DetailCopy(manager, present);
        Check(present);
        for (size_t at : {size_t{472}, size_t{476}, size_t{16944}})
            std::memcpy(model.record.data() + at, now.data() + at, 4);
        Check(now == model.record);
    }
}

void Vip(CIdentoManager& manager, Model& model, Listener& listener, const uint8_t* bytes, size_t size, bool patches) {
    auto record = Lay<UserVipInfo>(bytes, size, patches);
    std::unique_ptr<uint8_t[]> block(new uint8_t[UserVipInfo::kSize]);
    std::memcpy(block.get(), record->data(), UserVipInfo::kSize);
    const int ready = listener.ready;
    manager.OnVipInfo(reinterpret_cast<const UserVipInfo*>(block.get()));
    model.vip = true;
    Check(listener.ready == ready + (model.detail ? 1 : 0));
    if (ISelfVipInfoHelper* helper = manager.GetSelfVipInfoHelper()) {
        const int32_t level = record->Get<UserVipInfo::VipLevel>();
        if (level >= 1 && record->Get<UserVipInfo::GrowthValue>() >= 0) Check(helper->GetVipLevel() == level);
        const char16_t* icon = helper->GetVipIconPath();
        if (icon) Check(std::u16string_view(icon).size() < 4096);
    }
}

void Repository(CIdentoManager& manager, Listener& listener, uint32_t a, const uint8_t* bytes, size_t size) {
    std::unique_ptr<uint8_t[]> block(size ? new uint8_t[size] : nullptr);
    if (size) std::memcpy(block.get(), bytes, size);
    const size_t heard = listener.results.size();
    manager.OnGameRepositoryAnswer(a, block.get(), static_cast<uint32_t>(size));
    const bool told = size >= 24 && Word(bytes, size, 0) == 1;
    Check(listener.results.size() == heard + (told ? 1 : 0));
    if (told)
        Check(listener.results.back() == (std::array<uint32_t, 3>{a, Word(bytes, size, 16), Word(bytes, size, 20)}));
}

bool Contains(const std::string& text, std::u16string_view what) {
    const std::string narrow(what.begin(), what.end());
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(narrow) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    static tessaly2::ScopedManualClock clock;
    static lumora::Hall hall;
    static hallsvc::CLoginStandIn login;
    static bool installed = [] {
        hall.Context().SetModuleEntry([](uint32_t classId) -> IObject* {
            if (classId == kIdentoManagerClassId)
                return static_cast<IObject*>(static_cast<IIdentoManager*>(new CIdentoManager));
            if (classId == kSelfVipInfoHelperClassId)
                return static_cast<IObject*>(static_cast<ISelfVipInfoHelper*>(new CSelfVipInfoHelper));
            if (classId == kVipInfoHelperClassId)
                return static_cast<IObject*>(static_cast<IVipInfoHelper*>(new CVipInfoHelper));
            return nullptr;
        });
        LoginInfo info;
        info.Set<LoginInfo::Uin>(kUin);
        info.Set<LoginInfo::KeyLength>(sizeof kKey);
        std::memcpy(info.data() + LoginInfo::kKeyOffset, kKey, sizeof kKey);
        TelluBaseUserInfo base;
        base.Set<TelluBaseUserInfo::Uin>(kUin);
        base.Set<TelluBaseUserInfo::FaceId>(12);
        base.SetText<TelluBaseUserInfo::NickName>(u"Tellu");
        login.SetLoginInfo(std::vector<uint8_t>(info.data(), info.data() + info.size()));
        login.SetBaseUserInfo(std::vector<uint8_t>(base.data(), base.data() + base.size()));
        hall.Objects().RegisterGlobalObject(kLoginGlobalId, &login);
        return true;
    }();
    (void)installed;

    // A fresh player folder and manager for every input, so that an input answers the same alone.
    std::error_code ignored;
    std::filesystem::remove_all(Drive().Host("Lumora/Config"), ignored);
    files::ClearTextFileCache();
    fennow2::ClearLines();
    IObject* object = hall.Context().CreateObject(nullptr, u"Idento.dll", kIdentoManagerClassId);
    auto* manager = dynamic_cast<CIdentoManager*>(object);
    Check(manager != nullptr);
    Listener listener;
    hall.Events().Subscribe(kIdentoManagerGlobalId, &listener, 0);
    int start = 0;
    manager->StartInitialize(&start, &start);
    uint32_t ignoredBlock[8];
    manager->GetNoticeBlock(ignoredBlock);

    Model model;
    size_t at = 0;
    for (uint32_t n = 0; n < 8 && at + 3 <= size; ++n) {
        const uint8_t head = data[at];
        size_t length = static_cast<size_t>(data[at + 1]) | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        length = std::min(length, size - at);
        const uint8_t* bytes = data + at;
        at += length;
        const bool patches = (head & 0x80) != 0;
        switch ((head & 7) % 5) {
            case 0:
                Notice(*manager, model, bytes, length, patches);
                break;
            case 1:
                Save(*manager, model, listener, bytes, length, patches);
                break;
            case 2:
                Detail(*manager, model, bytes, length, patches);
                break;
            case 3:
                Vip(*manager, model, listener, bytes, length, patches);
                break;
            default:
                Repository(*manager, listener, n, bytes, length);
                break;
        }
        Check(manager->GetCoinCount() == model.coins);
        uint32_t block[8] = {};
        Check(manager->GetNoticeBlock(block) && std::memcmp(block, model.block, sizeof block) == 0);
        Check(manager->IsIdentoReady() == (model.detail && model.vip));
        bool present = false;
        const std::vector<uint8_t> served = DetailCopy(*manager, present);
        Check(present == model.detail);
        if (model.detail && (head & 7) % 5 != 1) Check(served == model.record);
        uint32_t count = 0;
        manager->GetAvatarHistory(&count);
        Check(count <= static_cast<uint32_t>(BaseIdentoInfo::kMaxHistory));
    }

    // The login key is served to who asks for it, and never written anywhere.
    char16_t hex[300];
    Check(manager->GetClientKeyHex(hex, 300) && std::u16string_view(hex) == kKeyHex);
    for (const fennow2::LogLine& line : fennow2::Lines()) Check(line.text.find(kKeyHex) == std::u16string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Drive().Host("Lumora"), ignored)) {
        if (!entry.is_regular_file()) continue;
        std::vector<uint8_t> bytes;
        const std::string path = entry.path().string();
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) continue;
        std::string text;
        char chunk[4096];
        for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
        std::fclose(file);
        std::string narrow;  // UTF-16 files read as their low bytes
        for (char c : text)
            if (c) narrow.push_back(c);
        Check(!Contains(narrow, kKeyHex));
    }

    hall.Events().Unsubscribe(kIdentoManagerGlobalId, &listener);
    hall.Context().ReleaseObject(object, 0);
    hall.Context().FlushDeferredReleases();
    return 0;
}
