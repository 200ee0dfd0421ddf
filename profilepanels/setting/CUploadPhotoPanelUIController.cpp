#include "profilepanels/setting/CUploadPhotoPanelUIController.h"

const WebPagePanelSettings CUploadPhotoPanelUIController::kSettings = {kLayout, kSection, kAddressKey, kSite,
                                                                       kEscapedPage};

CUploadPhotoPanelUIController::CUploadPhotoPanelUIController() : TWebPagePanelUIController(kSettings) {}
