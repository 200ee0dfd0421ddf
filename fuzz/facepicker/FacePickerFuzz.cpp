// Input: byte 0 the own player (bit 0 a member, bit 1 has a photo, bit 2 certified, bits 3-4 the
// face type, bit 5 busy, bit 6 no avatar profile yet), then at most 40 steps, each an op byte
// (modulo 16) and its operands:
//   0 the provider's face lists: per list an array size byte (modulo 81), a count byte (0 the
//     size, 1 more than the array holds, 2 negative, 3 a count byte of its own), that many face
//     entries; then an error byte (values 1-3 give that error, the rest 0). A face entry is a word:
//     bits 0-11 the id, bit 12 its picture not at hand, bit 13 no face record, bit 14 its picture
//     fails, bit 15 three more words for its record's frames (first, last, still frame); 0xffff
//     is face -1.
//   1 a tab chosen (byte modulo 4; 3 is no tab)    2, 3 a cell or large picture arrives, 4 a face
//     record downloaded (an id byte: an id of the lists or a raw one, an error byte)
//   5 a page arrow clicked (byte modulo 8)         6 a cell clicked (list, index and failed bits;
//     bit 7 the hall reports the click whether the cell shows or not)
//   7 a recent face clicked    8 the photo or video radio    9 Apply, OK or Cancel
//  10 the manager's answer to the save (result and flags from a table or raw)
//  11 new recent faces (a count byte modulo 10, id words) and their change event
//  12 the hall hides or shows its windows    13 a link    14 the own player changes (as byte 0)
//  15 own picture bytes arrive from the collector (kind byte, sized bytes), or the panel reopens
// The real panel, with its real grids over the sample hall's layout, is opened as the setting
// manager opens it and driven through the stand-in face provider, own-player manager, collector
// and message boxes. After each step: no grid holds more cells than its page shows or its list
// has; a shown cell shows the picture of the face at its place; the count labels and pagers say
// what the lists hold; the choice is a face that was offered; every saved record carries only
// the face bits and the face's real id; no picture is asked for a face nobody offered. At the end
// the panel is closed and everything given back.
#include <array>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/framework/IEventImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/manager/testing/FakeSelfVipInfoHelper.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "ownplayer/records/ChangeAvatarInfo.h"
#include "ownplayer/records/IdentoBriefInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/crt/WideFormat.h"
#include "platform/dunvel/CustomImageCollector.h"
#include "platform/figurel/AvatarShowView.h"
#include "platform/hallsvc/CFaceImageListStandIn.h"
#include "platform/kiv/CRootView.h"
#include "platform/kiv/KivDriver.h"
#include "platform/kiv/KivListControls.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/PredefinedImageProviderStandIn.h"
#include "platform/sdk/KIVEvents.h"
#include "platform/skenna/CMsgBoxHelper.h"
#include "platform/vantor/CVipMsgBoxStandIn.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "profilepanels/interfaces/IChangeFacePanelUIControllerEvent.h"
#include "profilepanels/setting/CChangeFacePanelUIController.h"
#include "profilepanels/setting/CFaceViewUIController.h"

namespace {

using Panel = CChangeFacePanelUIController;
using fuzzsupport::Check;
using fuzzsupport::FuzzInput;

constexpr uint32_t kOwnUin = 10001;
constexpr uint16_t kCurrentFace = 7;  // of the own base block; the face image list shows it as 107
constexpr int32_t kCurrentImage = 107;
constexpr int32_t kPageSize = 24;
constexpr size_t kMaxListSize = 80;
constexpr size_t kLabelUnits = 128;

// The four lists as the layout names them, in the order the provider hands them over.
struct ListNames {
    const char16_t* tag;
    const char16_t* list;
    const char16_t* countLabel;
    const char16_t* caption;
    const char16_t* left;
    const char16_t* right;
    const char16_t* pager;
};
const ListNames kLists[4] = {
    {u"_G", u"ListView_GameFace", u"Label_GameFace", u"Game %d", u"Button_LeftArrowGameFace",
     u"Button_RightArrowGameFace", u"Label_GameFaceArrowText"},
    {u"_R", u"ListView_RecommendFace", u"Label_RecommendFace", u"Recommended %d", u"Button_LeftArrowRecommendFace",
     u"Button_RightArrowRecommendFace", u"Label_RecommendFaceArrowText"},
    {u"_D", u"ListView_DynamicFace", u"Label_DynamicFace", u"Dynamic %d", u"Button_LeftArrowDynamicFace",
     u"Button_RightArrowDynamicFace", u"Label_DynamicFaceArrowText"},
    {u"_C", u"ListView_ClassicFace", u"Label_ClassicFace", u"Classic %d", u"Button_LeftArrowClassicFace",
     u"Button_RightArrowClassicFace", u"Label_ClassicFaceArrowText"},
};

std::string SampleLayout() {
    std::ifstream in(std::string(IDENTO_SAMPLE_HALL) + "/UI/changefacepanel.kiv", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ClosedListener final : IEventImpl<IChangeFacePanelUIControllerEvent> {
    void OnPanelClosed() override {
        if (onClosed) onClosed();
    }
    std::function<void()> onClosed;
};

struct Stage {
    Stage() {
        using ::testing::_;
        using ::testing::Return;
        auto& hall = fuzzsupport::FuzzHall::Get();
        ui.Install(hall.Hall().Context(), hall.Hall().Objects());
        figurel::RegisterClasses();
        dunvel::RegisterClasses();
        vantor::InstallVipMsgBox();
        hall.Register<Panel>(kChangeFacePanelUIControllerClassId);
        hall.Register<CFaceViewUIController>(kFaceViewUIControllerClassId);
        const std::pair<uint32_t, const char16_t*> texts[] = {{36911, u"System"},
                                                              {36912, u"Mine"},
                                                              {36916, u"VIP"},
                                                              {36917, kLists[0].caption},
                                                              {36895, kLists[1].caption},
                                                              {36896, kLists[2].caption},
                                                              {36897, kLists[3].caption},
                                                              {36914, u"Another change runs"},
                                                              {36909, u"Still saving"},
                                                              {36927, u"Face not saved"},
                                                              {37128, u"VIP faces"},
                                                              {37131, u"For members"},
                                                              {86, u"Join"},
                                                              {510, u"Later"},
                                                              {37167, u"Not loaded"}};
        for (const auto& [id, text] : texts) lmstring::SetString(id, text);
        drive.PutFile("Lumora/UI/changefacepanel.kiv", SampleLayout());
        faceImages.SetFaceImage(kCurrentFace, kCurrentImage);

        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        ON_CALL(manager, GetFaceType()).WillByDefault([this] { return faceType; });
        ON_CALL(manager, GetFaceId()).WillByDefault(Return(static_cast<int16_t>(kCurrentFace)));
        ON_CALL(manager, GetBaseBlock128(_)).WillByDefault([](void* out) {
            IdentoBriefInfo block;
            block.Set<IdentoBriefInfo::Uin>(kOwnUin);
            block.Set<IdentoBriefInfo::FaceId>(kCurrentFace);
            std::memcpy(out, block.data(), block.size());
        });
        ON_CALL(manager, GetAvatarProfile(_)).WillByDefault([this](const AvatarProfileInfo** out) {
            if (profileAnswer == 1) *out = &profile;
            return profileAnswer;
        });
        ON_CALL(manager, GetBusyCount()).WillByDefault([this] { return busy ? 0 : 1; });
        ON_CALL(manager, IsLumoraSuperPlayer()).WillByDefault([this] { return member; });
        ON_CALL(manager, HasPhoto()).WillByDefault([this] { return hasPhoto; });
        ON_CALL(manager, IsCertified()).WillByDefault([this] { return certified; });
        ON_CALL(manager, GetSex()).WillByDefault(Return(1));
        ON_CALL(manager, GetSelfVipInfoHelper()).WillByDefault(Return(&vip));
        ON_CALL(manager, GetAvatarHistory(_)).WillByDefault([this](uint32_t* count) {
            *count = static_cast<uint32_t>(history.size());
            return history.data();
        });
        ON_CALL(manager, SaveAvatarInfo(_)).WillByDefault([this](ChangeAvatarInfo* change) {
            sent.push_back({*change, panel ? panel->ChoiceForTesting().faceId : -1});
        });
        vip.texts["GetNewPayURL"] = u"https://pay.lumora.example/vip";
        auto& objects = hall.Hall().Objects();
        objects.RegisterGlobalObject(kIdentoManagerGlobalId, static_cast<IObject*>(&manager));
        objects.RegisterGlobalObject(kFaceImageListGlobalId, &faceImages);
    }

    void SetPlayer(uint8_t bits) {
        member = bits & 1;
        hasPhoto = bits & 2;
        certified = bits & 4;
        faceType = ((bits >> 3) & 3) % 3;
        busy = bits & 0x20;
        profileAnswer = bits & 0x40 ? 0 : 1;
    }

    win::ScopedTempDrive drive;
    bantry::UiServices ui;
    ProducingIdentoManager manager;
    FakeSelfVipInfoHelper vip;
    hallsvc::CFaceImageListStandIn faceImages;
    std::unique_ptr<lumora::PredefinedImageProviderStandIn> images;  // a new one for each input
    AvatarProfileInfo profile;
    int32_t profileAnswer = 1;
    int32_t faceType = 0;
    bool busy = false;
    bool member = false;
    bool hasPhoto = false;
    bool certified = false;
    std::vector<uint32_t> history;
    // Each saved record with the panel's choice when it was saved.
    struct Saved {
        ChangeAvatarInfo record;
        int32_t faceId;
    };
    std::vector<Saved> sent;
    const Panel* panel = nullptr;  // the open panel
};

// What the provider last handed over with no error (the panel's lists), and every face offered.
struct Offered {
    std::vector<int32_t> lists[4];
    std::set<int32_t> ever{kCurrentImage};
    bool Has(int32_t id) const { return ever.count(id) != 0; }
};

lumora::PredefinedImageSourceStandIn& Faces(Stage& stage) { return stage.images->Faces(); }

int32_t ReadFace(FuzzInput& in, Stage& stage) {
    const uint16_t word = in.U16();
    if (word == 0xffff) return -1;
    const int32_t id = word & 0xfff;
    lumora::StandInFace& face = Faces(stage).PutFace(id, 0, 0, !(word & 0x1000));
    if (word & 0x2000) face.info.reset();
    face.pictureError = word & 0x4000 ? -1 : 0;
    if ((word & 0x8000) && face.info) {
        face.info->firstFrame = static_cast<int32_t>(in.U32());
        face.info->lastFrame = static_cast<int32_t>(in.U32());
        face.info->word7 = face.info->word8 = static_cast<int32_t>(in.U32());
    }
    return id;
}

void DeliverLists(FuzzInput& in, Stage& stage, Offered& offered) {
    std::vector<int32_t> arrays[4];
    std::array<int32_t, 4> counts{};
    for (int list = 0; list < 4; ++list) {
        const size_t size = in.Byte() % (kMaxListSize + 1);
        const uint8_t mode = in.Byte() % 4;
        for (size_t i = 0; i < size && !in.Empty(); ++i) arrays[list].push_back(ReadFace(in, stage));
        const int32_t n = static_cast<int32_t>(arrays[list].size());
        counts[list] = mode == 0   ? n
                       : mode == 1 ? n + 1 + in.Byte()
                       : mode == 2 ? (in.Byte() & 1 ? INT_MIN : -1)
                                   : in.Byte();
    }
    const uint8_t errorByte = in.Byte();
    const int32_t error = errorByte >= 1 && errorByte <= 3 ? errorByte : 0;
    Faces(stage).SetFaceLists(arrays[0], arrays[1], arrays[2], arrays[3]);
    Faces(stage).FireFaceListsWithCounts(counts, error);
    if (error != 0) return;
    for (int list = 0; list < 4; ++list) {
        const size_t n = counts[list] <= 0 ? 0 : std::min(arrays[list].size(), static_cast<size_t>(counts[list]));
        std::vector<int32_t> taken(arrays[list].begin(), arrays[list].begin() + static_cast<std::ptrdiff_t>(n));
        if (list == 1)  // the recommended list carries profile face ids
            for (int32_t& id : taken)
                id = static_cast<int32_t>(stage.faceImages.GetFaceImage(static_cast<uint32_t>(id)));
        offered.lists[list] = taken;
        offered.ever.insert(taken.begin(), taken.end());
    }
}

int32_t PickId(FuzzInput& in, const Offered& offered) {
    const uint8_t pick = in.Byte();
    if (pick & 0x80) return pick & 0x7f;
    std::vector<int32_t> all(offered.ever.begin(), offered.ever.end());
    return all[pick % all.size()];
}

// Shown on screen: the control and every parent up to the list.
bool Shown(KIV::IControl* control, KIV::IControl* stop) {
    for (; control && control != stop; control = control->GetParent())
        if (!control->IsVisible()) return false;
    return control == stop;
}

std::u16string TextOf(KIV::IControl* control) {
    const char16_t* text = control ? control->GetText() : nullptr;
    return text ? std::u16string(text) : std::u16string();
}

void CheckList(KIV::IRootView* view, int list, const std::vector<int32_t>& ids) {
    const ListNames& names = kLists[list];
    KIV::IControl* control = view->FindControl(names.list);
    if (!control) return;  // its page is not built yet
    const int32_t n = static_cast<int32_t>(ids.size());
    const int32_t pages = (n + kPageSize - 1) / kPageSize;
    Check(TextOf(view->FindControl(names.countLabel)) == crt::Format(names.caption, n),
          "a count label does not say how many faces the list has");
    int32_t page = 0;
    KIV::IControl* pager = view->FindControl(names.pager);
    if (pages > 1) {
        const std::u16string text = TextOf(pager);
        Check(text.size() < kLabelUnits, "a pager text longer than its label");
        int32_t shownPage = 0;
        bool matched = false;
        for (int32_t p = 1; p <= pages && !matched; ++p)
            if (text == crt::Format(u"%d/%d", p, pages)) shownPage = p, matched = true;
        Check(matched, "a pager shows a page the list does not have");
        page = shownPage - 1;
    } else {
        Check(!pager || !pager->IsVisible(), "a pager shows for a list of one page");
    }
    const int32_t onPage = std::max(0, std::min(kPageSize, n - page * kPageSize));
    kiv::ListViewControl* grid = kiv::AsListView(control);
    Check(grid != nullptr, "a face list is no list view");
    Check(grid->GetRowCount() <= std::min(kPageSize, n), "a grid holds more cells than its list has faces");
    for (int32_t index = 0; index < grid->GetRowCount(); ++index) {
        const std::u16string faceName = std::u16string(u"Image_Face") + names.tag + u"_" + crt::Format(u"%d", index);
        KIV::IControl* face = control->FindChild(faceName.c_str());
        if (!face || !Shown(face, control)) continue;
        Check(index < onPage, "a cell past the page's faces shows a picture");
        const kiv::ImageExRecorder* record = kiv::ImageRecordOf(face);
        if (!record || record->Draws().empty() || !record->Draws().back().picture) continue;
        const int32_t id = ids[static_cast<size_t>(page * kPageSize + index)];
        Check(std::u16string(record->Draws().back().picture->GetPath()) == crt::Format(u"Face\\%d.png", id),
              "a cell shows the picture of another face");
    }
}

void CheckSaved(Stage& stage, size_t& checkedSent) {
    for (; checkedSent < stage.sent.size(); ++checkedSent) {
        const ChangeAvatarInfo& record = stage.sent[checkedSent].record;
        const uint32_t mask = record.Get<ChangeAvatarInfo::ModifyMask>();
        Check(mask != 0 && (mask & ~(ChangeAvatarInfo::kModifyFaceType | ChangeAvatarInfo::kModifyFaceId)) == 0,
              "a saved record carries more than the face");
        if (mask & ChangeAvatarInfo::kModifyFaceId)
            Check(record.Get<ChangeAvatarInfo::RealFaceId>() == Panel::GetRealFaceId(stage.sent[checkedSent].faceId),
                  "a saved record carries another face than the choice");
    }
}

void CheckPanel(Panel& panel, Stage& stage, const Offered& offered) {
    const FaceChoiceState& choice = panel.ChoiceForTesting();
    Check(choice.faceType >= 0 && choice.faceType <= 2, "the choice has a face type of its own making");
    Check(choice.kind >= -1 && choice.kind <= 2, "the choice has a kind of its own making");
    Check(choice.faceId == -1 || offered.Has(choice.faceId), "the choice is a face nobody offered");
    for (int32_t id : Faces(stage).FaceImageAsks())
        Check(offered.Has(id), "a picture was asked for a face nobody offered");
    for (int32_t id : Faces(stage).LargeImageAsks()) Check(offered.Has(id), "a large picture of a face nobody offered");
    Faces(stage).ClearAsks();
    KIV::IRootView* view = panel.RootViewForTesting();
    if (!view) return;
    for (int list = 0; list < 4; ++list) CheckList(view, list, offered.lists[list]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& hall = fuzzsupport::FuzzHall::Get();
    static Stage stage;
    auto& objects = hall.Hall().Objects();
    stage.images = std::make_unique<lumora::PredefinedImageProviderStandIn>();
    objects.RegisterGlobalObject(kPredefinedImageProviderGlobalId, stage.images.get());
    Faces(stage).PutFace(kCurrentImage);
    stage.history.clear();
    stage.sent.clear();
    skenna::ClearBoxes();
    figurel::ClearAvatarShowCalls();
    vantor::ClearVipMsgBoxes();
    dunvel::ClearImageData();
    dunvel::ClearRequests();
    hall.Hall().Commands().ClearCommands();

    FuzzInput in(data, size);
    stage.SetPlayer(in.Byte());
    Offered offered;
    size_t checkedSent = 0;

    ClosedListener listener;
    boost::shared_ptr<Panel> panel;
    const auto drop = [&] {
        panel->RemoveEventSink(&listener);
        panel->Uninitialize();
        panel.reset();
        stage.panel = nullptr;
    };
    const auto open = [&] {
        // A new panel asks for the lists again and has none until they come.
        for (std::vector<int32_t>& list : offered.lists) list.clear();
        hall.Deliver([&] {
            boost::shared_ptr<IObject> object;
            if (!hall.Context()->CreateSharedObject(object, nullptr, u"Idento.dll",
                                                    kChangeFacePanelUIControllerClassId))
                return;
            panel = boost::dynamic_pointer_cast<Panel>(object);
            stage.panel = panel.get();
            if (!panel) return;
            if (!panel->Initialize()) return drop();
            panel->AddEventSink(&listener, 0);
            panel->ShowPanel();
        });
        listener.onClosed = drop;
        Check(panel && panel->RootViewForTesting(), "the panel did not open");
    };
    const auto find = [&](const std::u16string& name) -> KIV::IControl* {
        KIV::IRootView* view = panel ? panel->RootViewForTesting() : nullptr;
        return view ? view->FindControl(name.c_str()) : nullptr;
    };
    const auto click = [&](const std::u16string& name) { hall.Deliver([&] { (void)kiv::Click(find(name)); }); };
    open();

    for (int step = 0; step < 40 && !in.Empty(); ++step) {
        const uint8_t op = in.Byte() % 16;
        switch (op) {
            case 0:
                hall.Deliver([&] { DeliverLists(in, stage, offered); });
                break;
            case 1: {
                const int32_t tab = in.Byte() % 4;
                hall.Deliver([&] { (void)kiv::SelectItem(find(u"Tab_FaceType"), tab); });
                break;
            }
            case 2:
            case 3:
            case 4: {
                const int32_t id = PickId(in, offered);
                const uint8_t e = in.Byte() % 4;
                const int32_t error = e == 1 ? -1 : e == 2 ? 5 : 0;
                hall.Deliver([&] {
                    if (op == 2)
                        Faces(stage).FireFacePicture(id, error);
                    else if (op == 3)
                        Faces(stage).FireLargePicture(id, error);
                    else
                        Faces(stage).FireFaceDownloaded(id, error);
                });
                break;
            }
            case 5: {
                const uint8_t arrow = in.Byte() % 8;
                click(arrow & 1 ? kLists[arrow / 2].right : kLists[arrow / 2].left);
                break;
            }
            case 6: {
                const uint8_t cell = in.Byte();
                const uint8_t index = in.Byte() % 26;
                const std::u16string name = std::u16string(cell & 4 ? u"Image_FaceFailed" : u"Image_Face") +
                                            kLists[cell & 3].tag + u"_" + crt::Format(u"%d", int32_t{index});
                hall.Deliver([&] {
                    KIV::IControl* control = find(name);
                    if (cell & 0x80)
                        (void)kiv::FireImageEvent(control, &KIV::IImageExEvent::OnClick, control);
                    else
                        (void)kiv::Click(control);
                });
                break;
            }
            case 7:
                click(crt::Format(u"ImageEx_History_%d", int32_t{in.Byte() % 7}));
                break;
            case 8:
                click(in.Byte() & 1 ? u"RadioBtn_Video" : u"RadioBtn_Photo");
                break;
            case 9: {
                const char16_t* const buttons[] = {u"TextBtn_Apply", u"TextBtn_OK", u"TextBtn_Cancel"};
                click(buttons[in.Byte() % 3]);
                break;
            }
            case 10: {
                const uint32_t results[] = {0, kChangeResultBusy, 101, in.U32()};
                const uint32_t flags[] = {ChangeAvatarInfo::kModifyFaceType, 0x3000, 0x4, in.U32()};
                const uint8_t pick = in.Byte();
                hall.Deliver([&] {
                    stage.manager.producer.Fire(&IIdentoManagerEvent::OnChangeAvatarInfoResult, results[pick & 3],
                                                flags[(pick >> 2) & 3]);
                });
                break;
            }
            case 11: {
                stage.history.assign(in.Byte() % 10, 0);
                for (uint32_t& id : stage.history) {
                    id = in.U16() & 0xfff;
                    offered.ever.insert(static_cast<int32_t>(stage.faceImages.GetFaceImage(id)));
                }
                const uint32_t result = in.Byte() & 1;
                hall.Deliver([&] {
                    stage.manager.producer.Fire(&IIdentoManagerEvent::OnHistoryFaceChanged, result,
                                                stage.history.data(), static_cast<int32_t>(stage.history.size()));
                });
                break;
            }
            case 12: {
                const bool hide = in.Byte() & 1;
                hall.Deliver([&] {
                    hall.Hall()
                        .Producer(kVisibleControllerEventId)
                        .Fire(hide ? &IVisibleControllerEvent::OnHide : &IVisibleControllerEvent::OnShow);
                });
                break;
            }
            case 13: {
                const char16_t* const links[] = {u"HyperLink_VipAD", u"HyperLink_HavePhoto", u"HyperLink_HaveVideo",
                                                 u"HyperLink_ChangePhoto"};
                click(links[in.Byte() % 4]);
                break;
            }
            case 14:
                stage.SetPlayer(in.Byte());
                break;
            default: {
                const uint8_t kind = in.Byte();
                if (!panel) {
                    open();
                    break;
                }
                const uint32_t collectorKind = kind & 1 ? 4 : kind & 2 ? 2 : kind;
                dunvel::SetImageData(kOwnUin, collectorKind, in.Sized(256));
                hall.Deliver([&] { dunvel::NotifyImageReady(kind & 0x80 ? kOwnUin + 1 : kOwnUin, collectorKind, 1); });
                break;
            }
        }
        if (panel) CheckPanel(*panel, stage, offered);
        CheckSaved(stage, checkedSent);
        Check(vantor::LiveVipMsgBoxCount() <= 1, "more than one VIP prompt at a time");
    }

    listener.onClosed = nullptr;
    hall.Deliver([&] {
        if (panel) drop();
    });
    Check(Faces(stage).SinkCount() == 0, "the panel stayed on the face provider");
    Check(stage.manager.producer.SinkCount() == 0, "the panel stayed on the own-player manager");
    Check(hall.Hall().Producer(kVisibleControllerEventId).SinkCount() == 0, "the panel stayed on the hall's windows");
    objects.UnregisterGlobalObject(kPredefinedImageProviderGlobalId);
    stage.images.reset();
    Check(kiv::LiveRootViewCount() == 0, "a root view was left behind");
    Check(figurel::LiveAvatarShowCount() == 0, "an avatar show was left behind");
    Check(dunvel::LiveCollectorCount() == 0, "a collector was left behind");
    Check(vantor::LiveVipMsgBoxCount() == 0, "a VIP prompt was left behind");
    hall.CheckNothingLeft();
    return 0;
}
