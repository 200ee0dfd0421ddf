#pragma once
// Reads the room guide string of a directory entry (room type and numbered room properties) and
// a room's show-id string.
#include <array>
#include <cstdint>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/directory/DirectoryText.h"
#include "ownplayer/directory/IRoomGuideStringParser.h"

class CRoomGuideStringParser
    : public ILogicObjectImpl<kRoomGuideStringParserClassId, 1, CRoomGuideStringParser, IRoomGuideStringParser> {
public:
    static constexpr size_t kGuideUnits = 511;
    static constexpr size_t kShowIdUnits = 255;
    static constexpr size_t kMaxItems = 128;
    static constexpr size_t kMaxBlob = 64;

    static constexpr const char16_t* kLogCategory = u"CRoomGuideStringParser";
    CRoomGuideStringParser();

    bool Initialize() override;
    void Finalize() override;
    void Parse(const char16_t* guideText) override;
    void SetRoomShowID(const char16_t* showIdText) override;
    bool IsRoomType5() override { return m_roomType == 5; }
    bool IsRoomType7() override { return m_roomType == 7; }
    bool IsRoomType6() override { return m_roomType == 6; }
    bool IsRoomType9Or10() override { return m_roomType == 9 || m_roomType == 10; }
    bool IsRoomType10() override { return m_roomType == 10; }
    bool IsRoomType1() override { return m_roomType == 1; }
    bool IsRoomType3() override { return m_roomType == 3; }
    bool IsRoomType4() override { return m_roomType == 4; }
    bool HasField7Flag() override { return m_flag7; }
    bool HasField21Flag() override { return m_flag21; }
    bool HasField56() override { return m_number56 != -1; }
    int32_t GetField56Number() override { return m_number56; }
    bool HasField60Flag() override { return m_flag60; }
    bool IsField77Kind1() override { return m_kind1; }
    bool HasField64Flag() override { return m_flag64; }
    int32_t GetField68Number() override { return m_number68; }
    int32_t GetRoomType() override { return m_roomType; }
    int32_t GetField80First() override { return m_number80First; }
    bool GetField2Number(uint32_t* out) override;
    void GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) override;
    void HasField(int32_t n, int32_t* found) override;
    void GetShowIdFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) override;
    void HasShowIdField(int32_t n, int32_t* found) override;
    int16_t GetRoomBlob(uint8_t* buffer, int16_t capacity) override;
    int32_t GetField80Second() override { return m_number80Second; }
    uint32_t GetField77Second() override { return m_part77Second; }
    uint32_t GetField77Third() override { return m_part77Third; }
    int32_t GetField39Number() override { return m_number39; }
    int32_t GetField61Number() override { return m_number61; }
    bool GetField65Number(uint32_t* out) override;
    uint32_t GetField73Number() override;
    bool HasField73Flag() override { return m_flag73; }
    bool HasField76(uint32_t* number) override;
    int32_t GetField78Number() override { return m_number78; }
    uint16_t GetField151Number() override { return m_number151; }
    uint32_t GetShowId88Second() override { return m_showId88Second; }
    uint32_t GetShowId88First() override { return m_showId88First; }
    uint32_t GetColour() override;
    uint32_t GetField91Number() override;
    bool IsField77Kind11() override { return m_kind11; }
    bool HasField95(uint32_t* number) override;
    uint32_t GetField96Number() override;
    bool IsField97OrKind11() override { return m_flag97 || m_kind11; }
    bool HasField104Flag() override { return m_flag104; }
    uint32_t GetField104Number() override { return m_number104; }

    // "RRGGBB" (leading hexadecimal digits) as 0x00BBGGRR.
    static uint32_t ColourFromHex(std::u16string_view text);

private:
    void Reset();
    void ApplyGuideFields();
    bool NumberWithin(int32_t n, size_t maxUnits, uint32_t* out) const;
    void SetBlob(uint32_t number);

    DirectoryText::FieldText m_guide;
    DirectoryText::FieldText m_showId;
    int32_t m_roomType = 0;
    bool m_flag7 = false, m_flag21 = false, m_flag60 = false, m_flag64 = false, m_flag73 = false, m_flag76 = false;
    bool m_kind1 = false;
    int32_t m_number39 = 0, m_number61 = 0, m_number68 = 0;
    uint32_t m_number73 = 0;
    uint32_t m_part77Second = 0, m_part77Third = 0;
    uint32_t m_colour = 0;
    uint32_t m_number91 = 0;
    int32_t m_number56 = -1, m_number78 = -1, m_number80First = -1, m_number80Second = -1;
    uint32_t m_number76 = 0xffffffffu;
    std::array<uint8_t, kMaxBlob> m_blob{};
    size_t m_blobLength = 0;
    // Kept across resets: set by the constructor and by later parses only.
    uint32_t m_showId88First = 0, m_showId88Second = 0;
    uint16_t m_number151 = 0;
    bool m_kind11 = false, m_flag97 = false, m_flag95 = false, m_flag104 = false;
    uint32_t m_number95 = 0xffffffffu, m_number104 = 0;
};
