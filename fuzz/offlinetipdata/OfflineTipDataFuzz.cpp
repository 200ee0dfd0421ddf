// Input: u16 ParaNum, u16 stream length and that many bytes of ParaData (at most its 4100), a
// flags byte (bit 0 a replay, bit 1 downloads refused), then the data file's bytes. The file is
// applied to a small layout with every role the data file names; afterwards no control's text
// and no link target is longer than the value cap, and every picture download lands under the
// hall's "Res\" folder without a ".." piece ("Res\OfflineMsg\" for an address's picture).
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/framework/LogHelpImpl.h"
#include "fuzz/support/FuzzHall.h"
#include "platform/brivant/CXmlParserComponent.h"
#include "platform/dlcentre/CDownloadCenter.h"
#include "platform/kiv/CRootViewLoader.h"
#include "platform/sdk/IRootView.h"
#include "platform/tessaly2/CDecodeHelper.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/normaltip/COfflineTipData.h"
#include "sysmsg/normaltip/IOfflineTipDataHost.h"

namespace {

using fuzzsupport::Check;

// The controls sit side by side in one view because the caption check at the end visits only the
// root's direct children; a control nested deeper would go unchecked.
const char kTipLayout[] = R"(<kiv><view name="OfflineTip" width="300" height="200">
  <view name="Bkg"/><label name="Label_Text"/><image name="Image_Pic"/><imagebtn name="Imagebtn_Pic"/>
  <imagebtn name="Imagebtn_Avatar" x="5" y="6" width="7" height="8"/><hyperlink name="Link_Go"/>
  <richlabel name="Rich"/><checkimagebtn name="CheckBox_No_Remind"/><browser name="Web"/>
</view></kiv>)";
const char kMainLayout[] =
    R"(<kiv><view name="Main" width="800" height="600"><textbtn name="Btn_Shop" x="100" y="40" width="60" height="20"/></view></kiv>)";

// Answers the tip data's callbacks with as little as possible. It owns both views through shared
// pointers and hands out raw ones, which are null until a view is loaded and, for the tip, again
// once an input is done.
class Host : public IOfflineTipDataHost {
public:
    virtual ~Host() = default;
    KIV::IRootView* GetTipRootView() override { return tip.get(); }
    KIV::IRootView* GetMainRootView() override { return main.get(); }
    bool IsReplay() override { return replay; }
    IEvent* GetClickSink(const char16_t*) override { return nullptr; }
    void ShowAvatar() override {}
    void LoadWebTip(KIV::IControl*, const char16_t* address) override {
        // The web address is checked here because it arrives through this callback and is not kept
        // for the checks after the run.
        Check(std::char_traits<char16_t>::length(address) <= COfflineTipData::kMaxValueUnits,
              "web tip address past the cap");
    }
    void MoveBubbleTo(int32_t, int32_t) override {}
    void SetDownloadTimeOut(int32_t) override {}

    boost::shared_ptr<KIV::IRootView> tip;
    boost::shared_ptr<KIV::IRootView> main;
    bool replay = false;
};

// A text shorter than the prefix simply compares unequal; compare does not throw, as the start
// position is 0.
bool StartsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Member order matters: data is built from host and log, so both are declared before it.
// Destruction runs in reverse, so the views in host are released while the loader and the drive
// still exist.
struct World {
    World() {
        // The layouts must be on the drive before the main view is loaded at the end of this
        // constructor.
        drive.PutFile("Lumora/UI/Tip.kiv", kTipLayout);
        drive.PutFile("Lumora/UI/Main.kiv", kMainLayout);
        drive.CreateFolder("Lumora/Res/OfflineMsg");
        centre.SetHoldTasks(true);
        data.SetServices({&xml, &reader, &centre, &loader, nullptr});
        data.SetHallFolder(u"C:\\Lumora");
        // The download check at the end tests addresses against this same prefix, so the two must
        // change together.
        data.SetPreUrl(u"http://dl.example/");
        host.main = loader.LoadRootView(u"UI\\Main.kiv", nullptr, 0, 1);
    }
    win::ScopedTempDrive drive;
    kiv::CRootViewLoader loader;
    brivant::CXmlParserComponent xml;
    tessaly2::CDecodeHelper reader;
    dlcentre::CDownloadCenter centre{u"C:\\downloads"};
    LogHelper log;
    Host host;
    COfflineTipData data{host, log};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fetched before World is built, so the hall exists when the loader, the services and the
    // views are created.
    static fuzzsupport::FuzzHall& hall = fuzzsupport::FuzzHall::Get();
    (void)hall;
    // Built once and shared by all inputs, so whatever one input changes has to be set again for
    // the next: the data file, the replay flag, the accept limit and the tip view.
    static World world;
    fuzzsupport::FuzzInput in(data, size);

    std::vector<uint8_t> record(OfflineMessage::kSize, 0);
    // Taken unchecked, so it can claim more parameters than the stream carries, such as 65535 with
    // an empty stream. ParaLen, in contrast, always matches the bytes copied.
    const uint16_t paraNum = in.U16();
    // Capping the stream at the field's size keeps the copy into the record below within ParaData.
    const std::vector<uint8_t> stream = in.Sized(OfflineMessage::ParaData::kSize);
    const uint8_t flags = in.Byte();
    const uint32_t paraLen = static_cast<uint32_t>(stream.size());
    std::memcpy(record.data() + OfflineMessage::ParaNum::kOffset, &paraNum, sizeof paraNum);
    std::memcpy(record.data() + OfflineMessage::ParaLen::kOffset, &paraLen, sizeof paraLen);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!stream.empty()) std::memcpy(record.data() + OfflineMessage::ParaData::kOffset, stream.data(), stream.size());
    // Takes everything that remains, so it has to be read after all the other operands.
    const std::vector<uint8_t> file = in.Bytes(in.Left());
    // DisplayIndex and DisplayVer stay 0: the data file is OfflineMsg0_data0.xml.
    world.drive.PutFile("Lumora/Res/OfflineMsg/OfflineMsg0_data0.xml", file);

    world.host.replay = (flags & 1) != 0;
    // Set on both paths, so that a refusal asked for by one input does not carry over to the next.
    world.centre.SetAcceptLimit((flags & 2) ? 0 : -1);
    // The centre outlives the input, so the count taken here lets the loop below look only at the
    // downloads this input added.
    const size_t tasksBefore = world.centre.Tasks().size();
    // A fresh tip for each input keeps captions from an earlier one out of the check, and it must
    // be in the host before the data is loaded.
    world.host.tip = world.loader.LoadRootView(u"UI\\Tip.kiv", nullptr, 0, 1);
    world.data.Begin(record.data(), static_cast<uint32_t>(record.size()));
    (void)world.data.LoadDataInfo();

    // The result of loading is ignored, so these limits must hold even after a load that failed
    // partway.
    for (const TipParam& param : world.data.Params())
        Check(param.ParaStr.size() <= COfflineTipData::kMaxValueUnits, "parameter past the cap");
    for (const TipLinkInfo& link : world.data.Links())
        Check(link.target.size() <= COfflineTipData::kMaxValueUnits, "link target past the cap");
    KIV::IControl* root = world.host.tip->GetRootControl();
    for (uint32_t i = 0; root && i < root->GetChildCount(); ++i)
        Check(std::char_traits<char16_t>::length(root->GetChild(i)->GetText()) <= COfflineTipData::kMaxValueUnits,
              "caption past the cap");
    const auto& tasks = world.centre.Tasks();
    for (size_t i = tasksBefore; i < tasks.size(); ++i) {
        const std::u16string& path = tasks[i].localPath;
        Check(StartsWith(path, u"C:\\Lumora\\Res\\"), "download outside Res");
        // Searching for a double backslash from index 2 includes the one right after the drive's
        // colon. The first test is broader than a parent folder: it also rejects a name that
        // merely begins with two dots.
        Check(path.find(u"\\..") == std::u16string::npos && path.find(u"\\\\", 2) == std::u16string::npos,
              "download path with a parent or empty piece");
        // Starting at index 2 skips the drive's own colon at index 1. In C:\Lumora\Res\a:b the
        // colon at index 15 is found and fails the check.
        Check(path.find(u':', 2) == std::u16string::npos, "download path with a stream");
        // Addresses under the configured prefix may land anywhere below Res; any other address is
        // held to the OfflineMsg folder.
        if (!StartsWith(tasks[i].address, u"http://dl.example/"))
            Check(StartsWith(path, u"C:\\Lumora\\Res\\OfflineMsg\\"), "address picture outside Res\\OfflineMsg");
    }
    world.host.tip.reset();
    return 0;
}
