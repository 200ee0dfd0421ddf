// The playmate info pane between a real playmate record and a card that checks each block it is
// handed: the playmate's base record and status push, the directory's room text and the profile
// answers (for the shown player or another) come from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "ownplayer/interfaces/IPlayerBriefPanelUIController.h"
#include "ownplayer/records/AvatarProfileInfo.h"
#include "platform/bantry/UiServices.h"
#include "platform/hallsvc/CDirTreeModelStandIn.h"
#include "platform/hallsvc/CGameInfoProviderStandIn.h"
#include "platform/hallsvc/CPlayerInfoDataManagerStandIn.h"
#include "platform/lmstring/LMString.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/RoomPlayerInfo.h"
#include "platform/user32/Windows.h"
#include "profilepanels/interfaces/PlaymateCardBlock.h"
#include "social/playmates/CSNSPlaymate.h"
#include "social/testing/FakeSNSGameProxy.h"
#include "socialui/dialogs/CPlaymateInfoPaneDisplay.h"

namespace {

using fuzzsupport::Check;

// A text field of the block ends inside its own width.
template <size_t Offset, size_t Units>
bool Terminated(const PlaymateCardBlock& block) {
    // A unit is two bytes and both must be zero, so a character such as 0x0100, whose low byte is
    // 0, does not pass for the terminator. For Offset 6 and Units 40 the bytes looked at are 6 to
    // 85.
    for (size_t i = 0; i < Units; ++i)
        if (block.data()[Offset + 2 * i] == 0 && block.data()[Offset + 2 * i + 1] == 0) return true;
    return false;
}

// Registered below under the class id of the brief panel controller. Create and ShowPlayer are the
// two calls that carry a block, and both run the same check on it; the remaining methods give
// fixed answers, a panel that is visible and never under the mouse.
class CheckingCard final
    : public ILogicObjectImpl<
          kPlayerBriefPanelUIControllerClassId, 1, CheckingCard,
          IEventProducerImpl<CheckingCard, IPlayerBriefPanelUIControllerEvent, IPlayerBriefPanelUIController>> {
public:
    bool Create(HWND, bool, const PlaymateCardBlock* player, const AvatarProfileInfo*, int32_t, int32_t, uint16_t,
                uint16_t, int32_t, int32_t) override {
        CheckBlock(player);
        return true;
    }
    void SetPlayerInfoDataProxy(IPlayerInfoDataProxy*) override {}
    void Destroy() override {}
    void HidePanel(int32_t) override {}
    bool IsPanelVisible() override { return true; }
    bool ShowPlayer(bool, const PlaymateCardBlock* player, const AvatarProfileInfo*, int32_t, int32_t,
                    int32_t) override {
        CheckBlock(player);
        return true;
    }
    bool IsMouseOver() override { return false; }

private:
    static void CheckBlock(const PlaymateCardBlock* block) {
        Check(block != nullptr, "the pane hands the card its block");
        Check(Terminated<6, 40>(*block), "the nickname is terminated in its field");
        Check(Terminated<726, 64>(*block), "the region is terminated in its field");
        // The extra unit is the terminator's: a text of exactly kShownTextUnits units still
        // passes, one unit more fails.
        Check(Terminated<854, PlaymateCardBlock::kShownTextUnits + 1>(*block),
              "the game text fits what the card shows");
        const uint8_t gender = block->RoomRecord().Get<RoomPlayerInfo::Gender>();
        Check(gender == 0 || gender == 'M' || gender == 'F', "the gender byte is one the card knows");
    }
};

// Copies only as many bytes as the input gave, so a short input leaves the rest of the record as
// its constructor made it. The empty case is skipped because data() of an empty vector may be
// null, which memcpy must not be given.
template <class R>
R Take(fuzzsupport::FuzzInput& in) {
    R record;
    const std::vector<uint8_t> bytes = in.Bytes(R::kSize);
    if (!bytes.empty()) std::memcpy(record.data(), bytes.data(), bytes.size());
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::FuzzHall& hall = fuzzsupport::FuzzHall::Get();
    static hallsvc::CPlayerInfoDataManagerStandIn players;
    static socialtesting::CallJournal journal;
    static socialtesting::FakeSNSGameProxy proxy{journal};
    // The initialiser runs once per process, so classes, the player data manager and the texts are
    // registered on the first input only. What it registers by address, such as players, therefore
    // has to be static as well.
    static HWND window = [] {
        hall.Register<CPlaymateInfoPaneDisplay>(kPlaymateInfoPaneDisplayClassId);
        hall.Register<CheckingCard>(kPlayerBriefPanelUIControllerClassId);
        hall.Register<CSNSPlaymate>(kSNSPlaymateClassId);
        hall.Hall().Objects().RegisterGlobalObject(kPlayerInfoDataManagerGlobalId, &players);
        // Kinds 1 to 6 take the ids 36937 to 36942; kind 3, for example, is 36939 with the text
        // "in a game, kind 3".
        for (uint32_t kind = 1; kind <= 6; ++kind)
            lmstring::SetString(36936 + kind, u"in a game, kind " + std::u16string(1, u'0' + kind));
        lmstring::SetString(61019, u" table %d");
        return win::CreateWindowExW(0, u"Hall", u"", 0, 0, 0, 800, 600, nullptr);
    }();

    fuzzsupport::FuzzInput in(data, size);
    // The directory and the game names of this input only.
    hallsvc::CDirTreeModelStandIn places;
    hallsvc::CGameInfoProviderStandIn games;
    // The hall is given the addresses of two locals. Both must be unregistered before the function
    // returns, or the next input would start with pointers into a dead stack frame.
    hall.Hall().Objects().RegisterGlobalObject(IDirTreeModel::kGlobalId, &places);
    hall.Hall().Objects().RegisterGlobalObject(IGameInfoProvider::kGlobalId, &games);
    // The dialog only lends its window: any object of the skin interface that answers one.
    bantry::UiServices ui;
    ui.Install(hall.Hall().Context(), hall.Hall().Objects());
    auto* dialog = dynamic_cast<ISkinDlg*>(ui.Factory().CreateUIObject(nullptr, u"Bantry.dll", kSkinDlgClassId));
    Check(dialog != nullptr, "the skin dialog is made");
    (void)dialog->CreateWindowEx(0, RECT{10, 10, 400, 500}, window, 1);

    CSNSPlaymate* playmate = hall.Create<CSNSPlaymate>(kSNSPlaymateClassId);
    CPlaymateInfoPaneDisplay* pane = hall.Create<CPlaymateInfoPaneDisplay>(kPlaymateInfoPaneDisplayClassId);
    Check(playmate && pane, "the playmate and the pane are made");
    Check(pane->Initialize(window, dialog, &proxy), "the pane starts");

    const PlaymateInfo info = Take<PlaymateInfo>(in);
    const StatusRecord status = Take<StatusRecord>(in);
    places.SetPlaceText(in.U16(), in.U16(), in.Text());
    games.SetGameName(in.U16(), in.Text());
    // The base record and the status are in the playmate before the pane is shown it, so the first
    // display already works on the input's data.
    hall.Deliver([&] {
        playmate->SetPlaymateInfo(&info);
        playmate->UpdateStatus(&status);
        pane->ShowPlaymateInfo(playmate, static_cast<int32_t>(in.U32()), 0, 0);
    });
    // Each round takes one profile record and one flag byte, so the number of answers follows from
    // the input's length, and a last round may work with a partly filled record.
    while (!in.Empty()) {
        AvatarProfileInfo profile = Take<AvatarProfileInfo>(in);
        // An odd byte makes the answer one for the player on show; an even one keeps the UIN from
        // the input, which is how answers for somebody else reach the pane.
        if (in.Byte() & 1) profile.Set<AvatarProfileInfo::Uin>(pane->GetShownUin());
        hall.Deliver([&] { (void)players.Deliver(&profile); });
        // The refresh follows every answer, whether or not it was for the shown player, so the
        // card gets its blocks checked in both situations.
        hall.Deliver([&] { pane->RefreshPlaymateInfo(playmate); });
    }

    // The pane is shut down while the dialog, the playmate and the directory it was given still
    // exist; the releases come after.
    hall.Deliver([&] { pane->Uninitialize(); });
    // The journal is static and would otherwise grow from input to input.
    journal.Clear();
    hall.Release(pane);
    hall.Release(playmate);
    ui.Factory().ReleaseUIObject(dialog, 0);
    // Releases the factory has put off are carried out here, before the UI services are taken out
    // and before the count of what is left.
    ui.Factory().FlushDeferredReleases();
    ui.Uninstall(hall.Hall().Context(), hall.Hall().Objects());
    hall.Hall().Objects().UnregisterGlobalObject(IGameInfoProvider::kGlobalId);
    hall.Hall().Objects().UnregisterGlobalObject(IDirTreeModel::kGlobalId);
    // Has to stay last: an object still waiting for its release above would be counted as left
    // over.
    hall.CheckNothingLeft();
    return 0;
}
