#pragma once
// The data file of an offline tip applied to its loaded layout: the message's parameter block,
// the file names and places, the RootView and Control elements, their pictures (at hand, or
// downloaded first) and the records the window needs afterwards (links, picture downloads,
// statistics ids, the do-not-remind choice, the avatar's place).
//
// The file names and picture names come from the server. A picture's local name is kept under
// "Res\" (image_addr) or "Res\OfflineMsg\" (down_url) piece by piece; a refused name takes the
// control's default picture. Substitution stops growing a value at kMaxValueUnits.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sysmsg/interfaces/OfflineMessage.h"
#include "sysmsg/normaltip/OfflineTipRecords.h"

class ICommandExecutor;
class IDecodeHelper;
class IDownloadCenter;
class IIdentoManager;
class IOfflineTipDataHost;
class LogHelper;
namespace KIV {
class IControl;
class IRootViewLoader;
}  // namespace KIV
namespace Rivlo {
class IXmlParserComponent;
}

class COfflineTipData {
public:
    // A value read from the file or the parameter block keeps at most this many units.
    static constexpr size_t kMaxValueUnits = 1023;
    // A larger data file is refused before it is read.
    static constexpr size_t kMaxDataFileBytes = size_t{256} << 10;

    // The hall's objects the data file reaches; any may be null.
    struct Services {
        Rivlo::IXmlParserComponent* xml = nullptr;
        IDecodeHelper* reader = nullptr;
        IDownloadCenter* downloads = nullptr;
        KIV::IRootViewLoader* loader = nullptr;
        IIdentoManager* self = nullptr;
    };

    COfflineTipData(IOfflineTipDataHost& host, LogHelper& log);

    void SetServices(const Services& services) { m_services = services; }
    // The hall's folder (default: the file layer's) and the download address prefix ("PreUrl").
    void SetHallFolder(std::u16string folder) { m_hallFolder = std::move(folder); }
    void SetPreUrl(std::u16string preUrl) { m_preUrl = std::move(preUrl); }

    // A new tip: the records are emptied and the message (OfflineMessage::kSize bytes, fewer are
    // padded with zeros) is kept. The statistics ids stay until replaced.
    void Begin(const void* record, uint32_t length);

    bool LoadDataInfo();
    bool GetAttribute(const char16_t* name, std::u16string& out);
    bool GetParamAttribute(const char16_t* name, std::u16string& out, const std::vector<TipParam>& params);
    bool ApplyImage(const std::u16string& type, const std::u16string& id, const std::u16string& name);
    int32_t DownloadImage(const std::u16string& name);
    int32_t DownloadImageDirectory(const std::u16string& address, const std::u16string& localName);

    // The substitution steps of GetParamAttribute.
    static void ReplaceParams(std::u16string& value, const std::vector<TipParam>& params);
    void ReplaceNickName(std::u16string& value);

    // Names and places.
    static constexpr const char16_t* kLocalFolder = u"Res\\OfflineMsg\\";
    static std::u16string LayoutFileName(uint32_t displayIndex);
    static std::u16string DataFileName(uint32_t displayIndex, uint32_t displayVer);
    std::u16string LocalFolderPath() const;                            // the hall's folder joined with kLocalFolder
    std::u16string FileAddress(const std::u16string& fileName) const;  // "PreUrl" + "OfflineMsg/" + name

    // What the tip keeps after the data file was applied.
    const std::vector<TipParam>& Params() const { return m_params; }
    const std::vector<TipLinkInfo>& Links() const { return m_links; }
    std::vector<TipImageDownload>& ImageDownloads() { return m_imageDownloads; }
    const TipStatIds& StatIds() const { return m_statIds; }
    bool KeepLocal() const { return m_keepLocal; }
    int32_t AvatarOffsetX() const { return m_avatarOffsetX; }
    int32_t AvatarOffsetY() const { return m_avatarOffsetY; }
    // The link of a clicked control, null when it has none.
    const TipLinkInfo* FindLink(const KIV::IControl* control) const;
    // Opens a link's target through the guarded tip command call; answers the executor's answer
    // (0 when refused).
    int32_t OpenLink(const TipLinkInfo& link, ICommandExecutor* executor);

private:
    bool ReadParams();
    void ApplyRootView();
    void ApplyControl();
    void ApplyLabelColours(KIV::IControl* control);
    void ApplyPicture(KIV::IControl* control, const std::u16string& type, const std::u16string& id);
    void ApplyDefaultPicture(const std::u16string& type, const std::u16string& id, const std::u16string& defaultImage);
    void StoreAvatarOffset(KIV::IControl* control);
    // A server-named picture as a name under "Res" ("/" turned into ""); false, with a log line,
    // when a piece of it is no plain file or folder name.
    bool CheckPictureName(const std::u16string& name, std::u16string& local) const;
    int32_t StartDownload(const std::u16string& localName, const std::u16string& address, const char16_t* logFormat);

    IOfflineTipDataHost& m_host;
    LogHelper& m_log;
    Services m_services;
    std::u16string m_hallFolder;
    std::u16string m_preUrl;
    std::array<uint8_t, OfflineMessage::kSize> m_message{};

    std::vector<TipParam> m_params;
    std::vector<TipLinkInfo> m_links;
    std::vector<TipImageDownload> m_imageDownloads;
    TipStatIds m_statIds;
    bool m_keepLocal = false;
    int32_t m_avatarOffsetX = -1;
    int32_t m_avatarOffsetY = -1;
};
