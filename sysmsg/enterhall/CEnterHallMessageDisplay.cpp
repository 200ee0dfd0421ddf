#include "sysmsg/enterhall/CEnterHallMessageDisplay.h"

#include "platform/sdk/ICommandExecutor.h"
#include "sysmsg/common/TipCommand.h"
#include "sysmsg/interfaces/ISystemMessageController.h"

bool CEnterHallMessageDisplay::Initialize(HWND window, ISystemMessageController* control) {
    if (!window || !control || !m_controlEvents.Observe(ProducerOf(control))) {
        LogError(u"Initialize failed");
        return false;
    }
    m_control = control;
    return true;
}

void CEnterHallMessageDisplay::Finalize() {
    m_controlEvents.Reset();
    m_control = nullptr;
    m_boxes.clear();
    LogTrace(u"ReleaseObjects");
    LogTrace(u"Finalize");
}

uint32_t CEnterHallMessageDisplay::NextIndex() {
    // 0 is no user value for the helper: a box numbered so would never report back.
    if (++m_lastIndex == 0) ++m_lastIndex;
    LogTrace(u"GetNextIndex index = %d", m_lastIndex);
    return m_lastIndex;
}

void CEnterHallMessageDisplay::ShowEnterHallMessage(const EnterHallMessageParams* params) {
    if (!params) {
        LogError(u"ShowEnterHallMessage params is NULL");
        return;
    }
    LogTrace(u"ShowMessage: type=%d, handle ok button=%d", params->nCaptionKind, params->bHandleOkButton);
    OpenBox box;
    box.index = NextIndex();
    if (params->bHandleOkButton && params->pszButtonUrl) {
        box.buttonUrl = params->pszButtonUrl;
        box.hasButton = true;
        LogTrace(u"ShowMessage button url is:%s", params->pszButtonUrl);
    }
    std::u16string linkText;
    if (params->pszLinkUrl && params->pszLinkText) {
        box.linkUrl = params->pszLinkUrl;
        linkText = params->pszLinkText;
        LogTrace(u"ShowMessage hyperlink url is:%s", params->pszLinkUrl);
    }
    std::u16string content;
    if (params->pszContent) {
        content = params->pszContent;
        LogTrace(u"ShowMessage content is:%s", params->pszContent);
    }
    if (params->nStyle < kFirstStyle || params->nStyle > kLastStyle || params->nCaptionKind > 1) return;
    char16_t caption[kCaptionUnits] = {};
    (void)LoadResString(caption, kCaptionStringIds[params->nCaptionKind], kCaptionUnits);  // empty when unknown
    // Only a box that shows can close: an entry without one would stay in the table for good.
    const uint32_t index = box.index;
    const std::u16string linkUrl = box.linkUrl;
    m_boxes[index] = std::move(box);
    const uint32_t lastFlag = params->nCaptionKind == 0 ? 1 : 0;
    const int32_t shown =
        ShowMessageBoxEx(params->nStyle, content.c_str(), caption, linkText.c_str(), linkUrl.c_str(), GetMainRootView(),
                         static_cast<uint32_t>(params->nParam), 1, index, 0, 0, 0, lastFlag);
    if (shown == 0) m_boxes.erase(index);
}

void CEnterHallMessageDisplay::OnMessageBoxResult(int32_t result, uint32_t boxIndex) {
    auto it = m_boxes.find(boxIndex);
    if (it == m_boxes.end()) return;
    const OpenBox box = it->second;
    m_boxes.erase(it);
    LogTrace(u"RemoveDialogMsgFromMap index = %d", boxIndex);
    if (result != kResultOk || !box.hasButton) return;
    LogTrace(u"OnClickButtonToDoControl index = %d", boxIndex);
    DoControl(box.buttonUrl);
}

void CEnterHallMessageDisplay::OnMsgBoxLinkClicked(const char16_t* address) {
    if (address) DoControl(address);
}

void CEnterHallMessageDisplay::DoControl(const std::u16string& url) {
    LogTrace(u"DoControl url is:%s", url.c_str());
    (void)RunTipCommand(GetGlobalObject<ICommandExecutor>(kCommandExecutorGlobalId), url.c_str(), GetLogHelper());
}
