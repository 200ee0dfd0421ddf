#include "sysmsg/normaltip/CLayoutParserHelper.h"

CLayoutParserHelper::CLayoutParserHelper() { m_log.SetCategory(u"CLayoutParserHelper"); }

CLayoutParserHelper::~CLayoutParserHelper() = default;

bool CLayoutParserHelper::Initialize() { return true; }

void CLayoutParserHelper::AttachRootView(KIV::IRootView*, bool) {}

void CLayoutParserHelper::LoadOfflineMessage(const void* record, uint32_t length, int32_t) {
    m_data.Begin(record, length);
}

void CLayoutParserHelper::Finalize() {}

bool CLayoutParserHelper::LoadDataInfo() { return m_data.LoadDataInfo(); }

bool CLayoutParserHelper::GetAttribute(const char16_t* name, std::u16string& out) {
    return m_data.GetAttribute(name, out);
}

bool CLayoutParserHelper::GetParamAttribute(const char16_t* name, std::u16string& out,
                                            const std::vector<TipParam>& params) {
    return m_data.GetParamAttribute(name, out, params);
}

bool CLayoutParserHelper::ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name) {
    return m_data.ApplyImage(type, id, name);
}

int32_t CLayoutParserHelper::DownloadImage(const std::u16string& name) { return m_data.DownloadImage(name); }

int32_t CLayoutParserHelper::DownloadImageDirectory(const std::u16string& address, const std::u16string& localName) {
    return m_data.DownloadImageDirectory(address, localName);
}

KIV::IRootView* CLayoutParserHelper::GetTipRootView() { return nullptr; }

KIV::IRootView* CLayoutParserHelper::GetMainRootView() { return nullptr; }

bool CLayoutParserHelper::IsReplay() { return false; }

IEvent* CLayoutParserHelper::GetClickSink(const char16_t*) { return nullptr; }

void CLayoutParserHelper::ShowAvatar() {}

void CLayoutParserHelper::LoadWebTip(KIV::IControl*, const char16_t*) {}

void CLayoutParserHelper::MoveBubbleTo(int32_t, int32_t) {}

void CLayoutParserHelper::SetDownloadTimeOut(int32_t) {}
