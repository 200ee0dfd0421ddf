#pragma once
// The room guide string of a directory entry: room type and the room's numbered properties.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kRoomGuideStringParserClassId = 0x9040;

class IRoomGuideStringParser : public ILogicObject {
public:
    virtual bool Initialize() = 0;  // resets; true
    virtual void Finalize() = 0;    // resets
    virtual void Parse(const char16_t* guideText) = 0;
    virtual void SetRoomShowID(const char16_t* showIdText) = 0;
    // Room type tests.
    virtual bool IsRoomType5() = 0;
    virtual bool IsRoomType7() = 0;
    virtual bool IsRoomType6() = 0;
    virtual bool IsRoomType9Or10() = 0;
    virtual bool IsRoomType10() = 0;
    virtual bool IsRoomType1() = 0;
    virtual bool IsRoomType3() = 0;
    virtual bool IsRoomType4() = 0;
    virtual bool HasField7Flag() = 0;
    virtual bool HasField21Flag() = 0;
    virtual bool HasField56() = 0;  // its number is not -1
    virtual int32_t GetField56Number() = 0;
    virtual bool HasField60Flag() = 0;
    virtual bool IsField77Kind1() = 0;
    virtual bool HasField64Flag() = 0;
    virtual int32_t GetField68Number() = 0;
    virtual int32_t GetRoomType() = 0;
    virtual int32_t GetField80First() = 0;
    virtual bool GetField2Number(uint32_t* out) = 0;
    // Numbered items of the guide text and of the show-id text: found is 1 when an item
    // "n:" exists; the value is copied when the buffer's capacity exceeds its length.
    virtual void GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) = 0;
    virtual void HasField(int32_t n, int32_t* found) = 0;
    virtual void GetShowIdFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) = 0;
    virtual void HasShowIdField(int32_t n, int32_t* found) = 0;
    // Copies the room blob when it fits; answers its length, else 0.
    virtual int16_t GetRoomBlob(uint8_t* buffer, int16_t capacity) = 0;
    virtual int32_t GetField80Second() = 0;
    virtual uint32_t GetField77Second() = 0;
    virtual uint32_t GetField77Third() = 0;
    virtual int32_t GetField39Number() = 0;
    virtual int32_t GetField61Number() = 0;
    virtual bool GetField65Number(uint32_t* out) = 0;
    virtual uint32_t GetField73Number() = 0;  // read again and kept
    virtual bool HasField73Flag() = 0;
    virtual bool HasField76(uint32_t* number) = 0;
    virtual int32_t GetField78Number() = 0;
    virtual uint16_t GetField151Number() = 0;
    virtual uint32_t GetShowId88Second() = 0;
    virtual uint32_t GetShowId88First() = 0;
    virtual uint32_t GetColour() = 0;  // field 90 RRGGBB as 0x00BBGGRR
    virtual uint32_t GetField91Number() = 0;
    virtual bool IsField77Kind11() = 0;
    virtual bool HasField95(uint32_t* number) = 0;
    virtual uint32_t GetField96Number() = 0;
    virtual bool IsField97OrKind11() = 0;
    virtual bool HasField104Flag() = 0;
    virtual uint32_t GetField104Number() = 0;

protected:
    ~IRoomGuideStringParser() = default;
};
