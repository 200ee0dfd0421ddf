#pragma once
// Reads a game-directory entry's reserve string: application id, service id, component
// packages and the embedded room guide string (handed to a room-guide parser it owns).
#include <cstdint>

#include "core/framework/HostObject.h"
#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/directory/DirectoryText.h"
#include "ownplayer/directory/IDirReserveStringParser.h"
#include "ownplayer/directory/IRoomGuideStringParser.h"

class CDirReserveStringParser
    : public ILogicObjectImpl<kDirReserveStringParserClassId, 1, CDirReserveStringParser, IDirReserveStringParser> {
public:
    static constexpr size_t kMaxText = 1023;  // a text of 1024 characters or more is refused
    static constexpr size_t kMaxFields = 24;

    static constexpr const char16_t* kLogCategory = u"dirstringparser CDirReserveStringParser";
    ~CDirReserveStringParser() override = default;

    bool Initialize(const char16_t* reserveString) override;
    void Finalize() override;
    bool GetSID(uint32_t* out) override;
    uint32_t GetGuideNumber79() override;
    uint32_t GetAppId() override;
    bool GetComPkgList(ComPkgList* list) override;
    bool HasGuideField42() override;
    uint32_t GetGuideNumber4() override;
    bool HasGuideField47() override;
    bool HasGuideField49() override;
    bool HasGuideField62() override;
    bool HasGuideField73() override;
    uint32_t GetGuideNumber73() override;
    uint32_t GetGuideColour() override;
    uint32_t GetGuideNumber91() override;
    uint32_t GetGuideNumber96() override;
    bool GetGuideField95(uint32_t* out) override;
    bool HasGuideField104() override;
    uint32_t GetGuideNumber104() override;

private:
    // Hands every "guidestring=" field to the room-guide parser; false without one.
    bool ReparseGuide();
    bool HasGuideField(int32_t n);

    DirectoryText::FieldText m_fields;
    // Created on first need; finished before it is released.
    HostObject<IRoomGuideStringParser> m_roomParser{[this](IRoomGuideStringParser* parser) {
        LogTrace(u"ReleaseSource");
        parser->Finalize();
    }};
};
