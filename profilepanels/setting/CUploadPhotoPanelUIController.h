#pragma once
// The photo-upload page of the maker's mini-game site in a hall window (class 0x904a), page 2 of
// the self-setting panel manager; everything it does is TWebPagePanelUIController's.
#include "profilepanels/interfaces/IUploadPhotoPanelUIController.h"
#include "profilepanels/interfaces/IUploadPhotoPanelUIControllerEvent.h"
#include "profilepanels/setting/TWebPagePanelUIController.h"

class CUploadPhotoPanelUIController final
    : public TWebPagePanelUIController<CUploadPhotoPanelUIController, kUploadPhotoPanelUIControllerClassId,
                                       IUploadPhotoPanelUIController, IUploadPhotoPanelUIControllerEvent> {
public:
    static constexpr const char16_t* kLayout = u"UI//uploadphotopanel.kiv";
    static constexpr const char16_t* kSection = u"Setting";
    static constexpr const char16_t* kAddressKey = u"UploadPhotoUrl";
    static constexpr const char16_t* kLogCategory = u"UploadPhotoPanel";
    static constexpr const char16_t* kSite = u"minigame.lumora.example";
    static constexpr const char16_t* kEscapedPage =
        u"%2Fvideophoto_v2%2Findex.shtml%3Fsource%3Dhall%26version%3D201401";
    static const WebPagePanelSettings kSettings;

    CUploadPhotoPanelUIController();
};
