#pragma once
// Test support of the own-player strip and the VIP button group: an own-player manager that is an
// event producer as the real one is, a VIP tip controller that records what it was asked, bitmap
// files for the icons, and texts made readable for assertions.
//
//   striptest::ProducingIdentoManager manager;   // ON_CALL as for MockIdentoManager
//   manager.producer.Fire(&IIdentoManagerEvent::OnIdentoReady);
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <gmock/gmock.h>
#include <string>
#include <vector>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/interfaces/IVipTipController.h"
#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/gdi/ImageCodec.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"

namespace striptest {

using ::Narrow;

// A bitmap file of one colour.
inline std::vector<uint8_t> Bitmap(int32_t width, int32_t height) {
    gdi::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0x00ff00);
    return gdi::EncodeBitmap(image);
}

// The VIP tip controller (0x901c): a line per call ("init 3", "vip Btn_VipInfo_Vip", "refresh");
// Initialize answers initAnswer.
class RecordingTipController final
    : public ILogicObjectImpl<kVipTipControllerClassId, 1, RecordingTipController, IVipTipController> {
public:
    static inline std::vector<std::string> calls;
    static inline int32_t initAnswer = 1;

    int32_t Initialize(KIV::IRootView*, int32_t clickSource, IGameVipTipManager*) override {
        calls.push_back("init " + std::to_string(clickSource));
        return initAnswer;
    }
    void Uninitialize() override { calls.push_back("uninit"); }
    int32_t ShowVipTip(boost::shared_ptr<KIV::IControl> anchor) override {
        calls.push_back("vip " + Narrow(anchor ? anchor->GetName() : u"(none)"));
        return 1;
    }
    int32_t ShowAnnualFeeTip(boost::shared_ptr<KIV::IControl> anchor) override {
        calls.push_back("annual " + Narrow(anchor ? anchor->GetName() : u"(none)"));
        return 1;
    }
    void RefreshVipTip() override { calls.push_back("refresh"); }
    void RepositionTips() override { calls.push_back("reposition"); }
};

}  // namespace striptest
