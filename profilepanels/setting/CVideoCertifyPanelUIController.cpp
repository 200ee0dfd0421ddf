#include "profilepanels/setting/CVideoCertifyPanelUIController.h"

const WebPagePanelSettings CVideoCertifyPanelUIController::kSettings = {kLayout, kSection, kAddressKey, kSite,
                                                                        kEscapedPage};

CVideoCertifyPanelUIController::CVideoCertifyPanelUIController() : TWebPagePanelUIController(kSettings) {}
