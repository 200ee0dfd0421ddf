#pragma once
// The video-certification page of the maker's certification site in a hall window (class
// 0x904b), page 3 of the self-setting panel manager; everything it does is
// TWebPagePanelUIController's.
#include "profilepanels/interfaces/IVideoCertifyPanelUIController.h"
#include "profilepanels/interfaces/IVideoCertifyPanelUIControllerEvent.h"
#include "profilepanels/setting/TWebPagePanelUIController.h"

class CVideoCertifyPanelUIController final
    : public TWebPagePanelUIController<CVideoCertifyPanelUIController, kVideoCertifyPanelUIControllerClassId,
                                       IVideoCertifyPanelUIController, IVideoCertifyPanelUIControllerEvent> {
public:
    static constexpr const char16_t* kLayout = u"UI//videocertifypanel.kiv";
    static constexpr const char16_t* kSection = u"Setting";
    static constexpr const char16_t* kAddressKey = u"CertifiedPhotoUrl";
    static constexpr const char16_t* kLogCategory = u"VideoCertifyPanel";
    static constexpr const char16_t* kSite = u"certify.lumora.example";
    static constexpr const char16_t* kEscapedPage =
        u"%2Fhtml%2Flmprof_v2%2Fintro.htm%3Fsource%3Dhall%26version%3D201401";
    static const WebPagePanelSettings kSettings;

    CVideoCertifyPanelUIController();
};
