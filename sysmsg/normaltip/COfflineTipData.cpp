#include "sysmsg/normaltip/COfflineTipData.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/files/HostPath.h"
#include "core/framework/Format.h"
#include "core/framework/LogHelpImpl.h"
#include "ownplayer/interfaces/IIdentoManager.h"
#include "platform/sdk/IDecodeHelper.h"
#include "platform/sdk/IDownloadCenter.h"
#include "platform/sdk/IRootView.h"
#include "platform/sdk/IRootViewLoader.h"
#include "platform/sdk/IXmlParserComponent.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVExtensions.h"
#include "platform/sdk/Record.h"
#include "platform/winfile/FileName.h"
#include "platform/winfile/FileSystem.h"
#include "sysmsg/common/TipCommand.h"
#include "sysmsg/normaltip/IOfflineTipDataHost.h"

namespace {

constexpr const char16_t* kAvatarControl = u"Imagebtn_Avatar";
constexpr const char16_t* kNoRemindControl = u"CheckBox_No_Remind";
constexpr const char16_t* kNickNameToken = u"$NICK_NAME$";
constexpr COLORREF kBrushTextColour = 0xFCFF18;
constexpr COLORREF kBrushEffectColour = 0x4B1700;

bool IsYes(const std::u16string& value) { return value == u"1" || value == u"true"; }

// The leading decimal whole number of a piece, as the hall reads one: blanks, a sign, digits;
// 0 when there are none, held inside 32 bits.
int32_t LeadingInt(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
    value = negative ? -value : value;
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<std::u16string_view> SplitAtCommas(std::u16string_view text) {
    std::vector<std::u16string_view> pieces;
    for (size_t start = 0;;) {
        const size_t comma = text.find(u',', start);
        pieces.push_back(
            text.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start));
        if (comma == std::u16string_view::npos) return pieces;
        start = comma + 1;
    }
}

// Every occurrence of token replaced by text, left to right; the value stops growing at the cap
// (what would lie past it is dropped).
void ReplaceAll(std::u16string& value, std::u16string_view token, std::u16string_view text, size_t cap) {
    if (token.empty() || value.find(token) == std::u16string::npos) return;
    std::u16string out;
    out.reserve(std::min(cap, value.size() + text.size()));
    auto append = [&](std::u16string_view part) {
        out.append(part.substr(0, cap - out.size()));
        return out.size() < cap;
    };
    const std::u16string_view in(value);
    size_t from = 0;
    for (size_t at = in.find(token); at != std::u16string_view::npos; at = in.find(token, from)) {
        if (!append(in.substr(from, at - from)) || !append(text)) {
            value = std::move(out);
            return;
        }
        from = at + token.size();
    }
    append(in.substr(from));
    value = std::move(out);
}

int32_t AlignmentCode(const std::u16string& value) {
    static const char16_t* const kNames[] = {u"center",  u"left",     u"top",         u"right",      u"bottom",
                                             u"lefttop", u"righttop", u"rightbottom", u"leftbottom", u"fill"};
    for (int32_t code = 0; code < static_cast<int32_t>(std::size(kNames)); ++code)
        if (value == kNames[code]) return code;
    return 0;
}

uint32_t InterfaceOfType(const std::u16string& type) {
    if (type == u"Image") return KIV::kIImageEx;
    if (type == u"Label") return KIV::kILabel;
    if (type == u"ImageButton") return KIV::kIImageBtn;
    if (type == u"HyperLink") return KIV::kISimpleHyperLink;
    if (type == u"CheckImageBoxBtn") return KIV::kICheckImageBtn;
    if (type == u"RichLabel") return KIV::kIRichLabel;
    if (type == u"IeProcessView") return KIV::kIWebBrowser;
    return KIV::kIControl;  // other types get the attributes every control takes
}

}  // namespace

COfflineTipData::COfflineTipData(IOfflineTipDataHost& host, LogHelper& log)
    : m_host(host), m_log(log), m_hallFolder(files::GetHostFolder()) {}

void COfflineTipData::Begin(const void* record, uint32_t length) {
    m_message.fill(0);
    if (record) std::memcpy(m_message.data(), record, std::min<size_t>(length, m_message.size()));
    m_params.clear();
    m_links.clear();
    m_imageDownloads.clear();
    m_keepLocal = false;
    m_avatarOffsetX = m_avatarOffsetY = -1;
}

// --- Names and places --------------------------------------------------------------------------

std::u16string COfflineTipData::LayoutFileName(uint32_t displayIndex) {
    return crt::Format(u"OfflineMsg%u.kiv", displayIndex);
}

std::u16string COfflineTipData::DataFileName(uint32_t displayIndex, uint32_t displayVer) {
    return crt::Format(u"OfflineMsg%u_data%u.xml", displayIndex, displayVer);
}

std::u16string COfflineTipData::LocalFolderPath() const { return m_hallFolder + u"\\" + kLocalFolder; }

std::u16string COfflineTipData::FileAddress(const std::u16string& fileName) const {
    return m_preUrl + u"OfflineMsg/" + fileName;
}

bool COfflineTipData::CheckPictureName(const std::u16string& name, std::u16string& local) const {
    local = name;
    std::replace(local.begin(), local.end(), u'/', u'\\');
    for (size_t start = 0;;) {
        const size_t slash = local.find(u'\\', start);
        const std::u16string_view piece = std::u16string_view(local).substr(
            start, slash == std::u16string::npos ? std::u16string::npos : slash - start);
        if (const char16_t* why = win::WhyNotAFileName(piece)) {
            m_log.LogError(u"[OfflineMsg] picture name refused (%s): %s", why, name);
            return false;
        }
        if (slash == std::u16string::npos) return true;
        start = slash + 1;
    }
}

// --- The parameter block and the file ----------------------------------------------------------

bool COfflineTipData::ReadParams() {
    const RecordView<OfflineMessage> record(m_message.data(), static_cast<uint32_t>(m_message.size()));
    const uint8_t* stream = m_message.data() + OfflineMessage::ParaData::kOffset;
    const uint32_t length = OfflineMessage::ClampedParaLen(record.Get<OfflineMessage::ParaLen>());
    IDecodeHelper* reader = m_services.reader;
    if (!reader->Attach(stream, length)) return true;  // read as an empty block
    const uint16_t count = record.Get<OfflineMessage::ParaNum>();
    bool read = true;
    for (int32_t i = 0; i < count; ++i) {
        TipParam param;
        char16_t text[kMaxValueUnits + 1];
        text[0] = 0;
        if (!reader->ReadU16(&param.ParaID) || !reader->ReadText(text, kMaxValueUnits + 1)) {
            m_log.LogError(u"[OfflineMsg] Paser Param Failed!, Param Index %d", i);  // text as the hall logs it
            read = false;
            break;
        }
        param.ParaStr = text;
        m_log.LogTrace(u"[OfflineMsg] ParaID %d, ParaStr: %s", param.ParaID, param.ParaStr);
        m_params.push_back(std::move(param));
    }
    reader->Detach();
    return read;
}

bool COfflineTipData::LoadDataInfo() {
    if (!m_services.xml || !m_services.reader) return false;
    if (!ReadParams()) return false;

    const RecordView<OfflineMessage> record(m_message.data(), static_cast<uint32_t>(m_message.size()));
    const std::u16string name =
        DataFileName(record.Get<OfflineMessage::DisplayIndex>(), record.Get<OfflineMessage::DisplayVer>());
    // The server's file: read once, refused above the cap before it is read.
    std::vector<uint8_t> bytes;
    uint64_t size = 0;
    const win::ReadResult result = win::ReadFileBytesLimited(LocalFolderPath() + name, bytes, kMaxDataFileBytes, &size);
    if (result != win::ReadResult::Ok ||
        !m_services.xml->ParseBytes(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
        m_log.LogError(u"[OfflineMsg] Load Msg Data Failed, File Path: %s", name);
        if (result == win::ReadResult::TooLarge) m_log.LogError(u"[OfflineMsg] data file too large (%u bytes)", size);
        return false;
    }

    Rivlo::IXmlParserComponent* xml = m_services.xml;
    xml->ResetPos();
    const bool found = xml->FindElem(u"OfflineData");
    xml->IntoElem();
    if (xml->FindElem(u"RootView")) ApplyRootView();
    while (xml->FindElem(u"Control")) ApplyControl();
    xml->OutOfElem();
    return found;
}

bool COfflineTipData::GetAttribute(const char16_t* name, std::u16string& out) {
    out.clear();
    if (!m_services.xml) return false;
    char16_t buffer[kMaxValueUnits + 1];
    buffer[0] = 0;
    if (!m_services.xml->GetAttrib(name, buffer, kMaxValueUnits + 1)) return false;
    buffer[kMaxValueUnits] = 0;
    out = buffer;
    return true;
}

bool COfflineTipData::GetParamAttribute(const char16_t* name, std::u16string& out,
                                        const std::vector<TipParam>& params) {
    if (!GetAttribute(name, out)) return false;
    ReplaceParams(out, params);
    ReplaceNickName(out);
    return true;
}

void COfflineTipData::ReplaceParams(std::u16string& value, const std::vector<TipParam>& params) {
    for (const TipParam& param : params)
        ReplaceAll(value, crt::Format(u"$%u$", param.ParaID), param.ParaStr, kMaxValueUnits);
}

void COfflineTipData::ReplaceNickName(std::u16string& value) {
    if (value.find(kNickNameToken) == std::u16string::npos || !m_services.self) return;
    const char16_t* nick = m_services.self->GetNickName();
    ReplaceAll(value, kNickNameToken, nick ? nick : u"", kMaxValueUnits);
}

// --- The elements ------------------------------------------------------------------------------

void COfflineTipData::ApplyRootView() {
    KIV::IRootView* root = m_host.GetTipRootView();
    if (!root || !root->GetLayoutPath()) return;
    std::u16string bkgId, value;
    if (GetAttribute(u"bkgid", bkgId) && !bkgId.empty()) {
        if (boost::shared_ptr<KIV::IControl> background = root->FindControlRef(bkgId.c_str())) {
            if (GetParamAttribute(u"bkgrender", value, m_params) && !value.empty())
                if (auto* render = dynamic_cast<KIV::IRenderTextControl*>(background.get()))
                    render->SetRenderText(value.c_str());
            if (GetParamAttribute(u"rect", value, m_params) && !value.empty()) {
                const std::vector<std::u16string_view> pieces = SplitAtCommas(value);
                if (pieces.size() == 4)
                    root->MoveView(LeadingInt(pieces[0]), LeadingInt(pieces[1]), LeadingInt(pieces[2]),
                                   LeadingInt(pieces[3]));
            }
        }
    }
    KIV::IRootView* main = m_host.GetMainRootView();
    if (!main || !GetParamAttribute(u"asso_ctrl", value, m_params) || value.empty()) return;
    KIV::IControl* anchor = main->FindControl(value.c_str());
    RECT rect{};
    if (!anchor || !anchor->GetRect(&rect)) return;
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width == 0 || height == 0) return;
    const int32_t offset = GetParamAttribute(u"offset_pos", value, m_params) ? LeadingInt(value) : 0;
    m_host.MoveBubbleTo(rect.left + width / 2 + offset, rect.bottom);
}

void COfflineTipData::ApplyControl() {
    KIV::IRootView* root = m_host.GetTipRootView();
    if (!root) return;
    std::u16string type, id, value;
    GetAttribute(u"type", type);
    if (!GetAttribute(u"id", id) || id.empty()) return;
    KIV::IControl* control = root->FindControl(id.c_str());
    if (!control) return;

    if (GetParamAttribute(u"show", value, m_params)) {
        if (value == u"true" || value == u"1")
            control->Show(1);
        else if (value == u"false" || value == u"0")
            control->Hide(1);
    }
    if (!control->GetInterface(InterfaceOfType(type))) return;

    std::u16string caption;
    if (GetParamAttribute(u"caption", caption, m_params) && !caption.empty()) control->SetText(caption.c_str());

    if (type == u"Label") ApplyLabelColours(control);
    if (type == u"Image" || type == u"ImageButton") ApplyPicture(control, type, id);
    if (type == u"ImageButton" && id == kAvatarControl) {
        StoreAvatarOffset(control);
        std::u16string unused;
        if (!GetAttribute(u"image_addr", unused)) m_host.ShowAvatar();
    }

    const int32_t clickClose = GetParamAttribute(u"click_close", value, m_params) && IsYes(value) ? 1 : 0;
    if (GetParamAttribute(u"href", value, m_params) && !value.empty()) {
        if (type == u"HyperLink" || type == u"CheckImageBoxBtn" || type == u"ImageButton") {
            if (IEvent* sink = m_host.GetClickSink(type.c_str())) control->AddEventSink(sink, 0);
            m_links.push_back(TipLinkInfo{control, value, clickClose});
        } else if (type == u"IeProcessView") {
            m_host.LoadWebTip(control, value.c_str());
        }
    }
    if (type == u"RichLabel" && !caption.empty()) {
        if (IEvent* sink = m_host.GetClickSink(type.c_str())) control->AddEventSink(sink, 0);
        m_links.push_back(TipLinkInfo{control, caption, clickClose});
    }
    if (GetParamAttribute(u"viewalign", value, m_params))
        if (auto* align = dynamic_cast<KIV::IContentAlignControl*>(control))
            align->SetContentAlign(AlignmentCode(value));
    if (id == kNoRemindControl && GetParamAttribute(u"save_local", value, m_params) && IsYes(value)) m_keepLocal = true;
    if (GetAttribute(u"stat_id", value) && !value.empty()) {
        uint64_t number = 0;
        for (size_t i = 0; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
            number = std::min<uint64_t>(number * 10 + (value[i] - u'0'), std::numeric_limits<uint32_t>::max());
        m_statIds[control] = static_cast<uint32_t>(number);
    }
}

void COfflineTipData::ApplyLabelColours(KIV::IControl* control) {
    auto* colours = dynamic_cast<KIV::ILabelColourControl*>(control);
    if (!colours) return;
    std::u16string value;
    if (GetParamAttribute(u"color", value, m_params)) {
        const std::vector<std::u16string_view> pieces = SplitAtCommas(value);
        if (pieces.size() >= 3) {
            COLORREF colour = 0;
            for (int i = 0; i < 3; ++i) {
                const int32_t part = ((LeadingInt(pieces[i]) % 256) + 256) % 256;
                colour |= static_cast<COLORREF>(part) << (8 * i);
            }
            colours->SetTextColour(colour);
        }
    }
    if (GetParamAttribute(u"brush", value, m_params)) {
        if (value == u"1") {
            colours->SetTextColour(kBrushTextColour);
            colours->SetFirstEffectColour(kBrushEffectColour);
        } else if (value == u"2") {
            colours->SetSecondEffectColour(kBrushEffectColour);
        }
    }
}

void COfflineTipData::StoreAvatarOffset(KIV::IControl* control) {
    RECT rect{};
    if (!control->GetRect(&rect)) return;
    m_avatarOffsetX = rect.left;
    m_avatarOffsetY = rect.top;
}

void COfflineTipData::ApplyDefaultPicture(const std::u16string& type, const std::u16string& id,
                                          const std::u16string& defaultImage) {
    if (!defaultImage.empty()) ApplyImage(type, id, defaultImage);
}

void COfflineTipData::ApplyPicture(KIV::IControl* control, const std::u16string& type, const std::u16string& id) {
    std::u16string source, defaultImage, local;
    GetAttribute(u"default_img", defaultImage);
    const bool replay = m_host.IsReplay();
    if (GetParamAttribute(u"image_addr", source, m_params)) {
        if (!CheckPictureName(source, local)) {
            ApplyDefaultPicture(type, id, defaultImage);
            return;
        }
        if (ApplyImage(type, id, local)) return;
        const int32_t download = replay ? 0 : DownloadImage(source);
        if (download != 0) {
            m_log.LogTrace(u"[OfflineMsg] DownloadImage ID %d, strID %s, ImageAddr %s", download, id, source);
            m_imageDownloads.push_back(TipImageDownload{download, type, id, source, defaultImage});
        } else if (id == kAvatarControl) {
            StoreAvatarOffset(control);
            m_host.ShowAvatar();
        } else {
            ApplyDefaultPicture(type, id, defaultImage);
        }
    } else if (GetParamAttribute(u"down_url", source, m_params)) {
        const size_t slash = source.rfind(u'/');
        const std::u16string name =
            std::u16string(u"OfflineMsg") + (slash == std::u16string::npos ? std::u16string() : source.substr(slash));
        // Only a file of its own inside "OfflineMsg\" counts as the picture's place.
        if (slash == std::u16string::npos || !CheckPictureName(name, local)) {
            m_log.LogError(u"[OfflineMsg] picture address without a file name refused: %s", id);
            ApplyDefaultPicture(type, id, defaultImage);
            return;
        }
        const int32_t download = replay ? 0 : DownloadImageDirectory(source, name);
        if (download != 0) {
            m_log.LogTrace(u"[OfflineMsg] DownloadImage ID %d, strID %s, ImageAddr %s", download, id, source);
            m_imageDownloads.push_back(TipImageDownload{download, type, id, name, defaultImage});
        } else if (!ApplyImage(type, id, name)) {
            ApplyDefaultPicture(type, id, defaultImage);
        }
    } else if (GetParamAttribute(u"image", source, m_params)) {
        ApplyImage(type, id, source);
    }
}

// --- Pictures ----------------------------------------------------------------------------------

bool COfflineTipData::ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name) {
    KIV::IRootView* root = m_host.GetTipRootView();
    if (!root || !m_services.loader || (type != u"Image" && type != u"ImageButton")) return false;
    KIV::IControl* control = root->FindControl(id.c_str());
    if (!control || !control->GetInterface(InterfaceOfType(type))) return false;
    std::u16string path = name;
    std::replace(path.begin(), path.end(), u'/', u'\\');
    boost::shared_ptr<KIV::IImage> image = m_services.loader->LoadImage(path.c_str());
    if (!image) return false;
    control->SetImage(image);
    if (type == u"ImageButton")
        if (auto* animated = dynamic_cast<KIV::IAnimatedImage*>(image.get()); animated && animated->IsAnimated())
            control->StartImageAnimation();
    return true;
}

int32_t COfflineTipData::StartDownload(const std::u16string& localName, const std::u16string& address,
                                       const char16_t* logFormat) {
    IDownloadCenter* centre = m_services.downloads;
    std::u16string local;
    if (!centre || !CheckPictureName(localName, local)) return 0;
    const std::u16string path = m_hallFolder + u"\\Res\\" + local;
    m_log.LogTrace(logFormat, path, address);
    const int32_t id = centre->AddTask(1, path.c_str(), address.c_str(), 0);
    if (id != 0) m_host.SetDownloadTimeOut(id);
    return id;
}

int32_t COfflineTipData::DownloadImage(const std::u16string& name) {
    return StartDownload(name, m_preUrl + name, u"[OfflineMsg] DownloadImage %s, DownURL %s");
}

int32_t COfflineTipData::DownloadImageDirectory(const std::u16string& address, const std::u16string& localName) {
    return StartDownload(localName, address, u"[OfflineMsg] DownloadImageDirectory %s, DownURL %s");
}

// --- Clicks ------------------------------------------------------------------------------------

const TipLinkInfo* COfflineTipData::FindLink(const KIV::IControl* control) const {
    for (const TipLinkInfo& link : m_links)
        if (link.control == control) return &link;
    return nullptr;
}

int32_t COfflineTipData::OpenLink(const TipLinkInfo& link, ICommandExecutor* executor) {
    return RunTipCommand(executor, link.target.c_str(), m_log);
}
