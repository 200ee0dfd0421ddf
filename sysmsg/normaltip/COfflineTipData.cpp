#include "sysmsg/normaltip/COfflineTipData.h"

#include <algorithm>
#include <cstring>

#include "core/framework/LogHelpImpl.h"

COfflineTipData::COfflineTipData(IOfflineTipDataHost& host, LogHelper& log) : m_host(host), m_log(log) {}

void COfflineTipData::Begin(const void* record, uint32_t length) {
    m_message.fill(0);
    if (record) std::memcpy(m_message.data(), record, std::min<size_t>(length, m_message.size()));
    m_params.clear();
    m_links.clear();
    m_imageDownloads.clear();
    m_keepLocal = false;
    m_avatarOffsetX = m_avatarOffsetY = -1;
}

bool COfflineTipData::LoadDataInfo() { return false; }
bool COfflineTipData::GetAttribute(const char16_t*, std::u16string& out) {
    out.clear();
    return false;
}
bool COfflineTipData::GetParamAttribute(const char16_t* name, std::u16string& out, const std::vector<TipParam>&) {
    return GetAttribute(name, out);
}
bool COfflineTipData::ApplyImage(const std::u16string&, const std::u16string&, const std::u16string&) { return false; }
int32_t COfflineTipData::DownloadImage(const std::u16string&) { return 0; }
int32_t COfflineTipData::DownloadImageDirectory(const std::u16string&, const std::u16string&) { return 0; }
void COfflineTipData::ReplaceParams(std::u16string&, const std::vector<TipParam>&) {}
void COfflineTipData::ReplaceNickName(std::u16string&) {}
std::u16string COfflineTipData::LayoutFileName(uint32_t) { return {}; }
std::u16string COfflineTipData::DataFileName(uint32_t, uint32_t) { return {}; }
std::u16string COfflineTipData::LocalFolderPath() const { return {}; }
std::u16string COfflineTipData::FileAddress(const std::u16string&) const { return {}; }
const TipLinkInfo* COfflineTipData::FindLink(const KIV::IControl*) const { return nullptr; }
bool COfflineTipData::ReadParams() { return false; }
void COfflineTipData::ApplyRootView() {}
void COfflineTipData::ApplyControl() {}
