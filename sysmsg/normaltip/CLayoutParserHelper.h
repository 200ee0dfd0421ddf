#pragma once
// The tip window of an offline message: makes sure its layout and data files are present, loads
// the layout, applies the data file (COfflineTipData), registers as a bubble with the hall's
// tool-tip manager and reports when the tip shows and ends. It is a member of the bubble-tip
// display, not made by class id.
#include <cstdint>
#include <string>
#include <vector>

#include "core/framework/LogHelpImpl.h"
#include "sysmsg/normaltip/COfflineTipData.h"
#include "sysmsg/normaltip/IOfflineTipDataHost.h"

namespace KIV {
class IRootView;
}

class CLayoutParserHelper : public IOfflineTipDataHost {
public:
    CLayoutParserHelper();
    virtual ~CLayoutParserHelper();

    // The window's life.
    bool Initialize();
    void AttachRootView(KIV::IRootView* root, bool second);
    // record: an OfflineMessage (OfflineMessage::kSize bytes).
    void LoadOfflineMessage(const void* record, uint32_t length, int32_t replay);
    void Finalize();

    // The data file.
    bool LoadDataInfo();
    bool GetAttribute(const char16_t* name, std::u16string& out);
    bool GetParamAttribute(const char16_t* name, std::u16string& out, const std::vector<TipParam>& params);
    bool ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name);
    int32_t DownloadImage(const std::u16string& name);
    int32_t DownloadImageDirectory(const std::u16string& address, const std::u16string& localName);

    COfflineTipData& TipData() { return m_data; }

    // IOfflineTipDataHost
    KIV::IRootView* GetTipRootView() override;
    KIV::IRootView* GetMainRootView() override;
    bool IsReplay() override;
    IEvent* GetClickSink(const char16_t* controlType) override;
    void ShowAvatar() override;
    void LoadWebTip(KIV::IControl* view, const char16_t* address) override;
    void MoveBubbleTo(int32_t x, int32_t y) override;
    void SetDownloadTimeOut(int32_t downloadId) override;

private:
    LogHelper m_log;
    COfflineTipData m_data{*this, m_log};
};
