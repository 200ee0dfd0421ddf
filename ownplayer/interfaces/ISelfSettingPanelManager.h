#pragma once
// The self-setting panel manager (class 0x9049): opens the own player's setting pages by the
// number of the hall command "lumora://selfsetting:%d", at most one panel of each kind. The
// own-player manager makes it on the first GetSelfSettingPanelManager and calls Initialize; the
// hall calls ShowSettingPanel when it runs such a command.
//
//   boost::shared_ptr<ISelfSettingPanelManager> pages;
//   idento->GetSelfSettingPanelManager(pages);
//   if (pages) pages->ShowSettingPanel(12);  // the face picker
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kSelfSettingPanelManagerClassId = 0x9049;

class ISelfSettingPanelManager : public ILogicObject {
public:
    virtual bool Initialize() = 0;
    // Closes the picture-choice, photo-upload and video-certification panels; an open face
    // picker stays.
    virtual void CloseAllPanels() = 0;
    // Opens or raises the panel of the page (2, 3, 11 or 12); any other number does nothing.
    virtual void ShowSettingPanel(int32_t page) = 0;
    virtual ~ISelfSettingPanelManager() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
