/*
 * Declares the abstract contract through which one player's profile, presence, games and ranks are
 * written and read back. Setters take plain values or borrow a record by pointer, while getters
 * return directly or fill caller storage. Callers reach operations by slot, so inserting or moving
 * one means rebuilding implementers and callers together.
 */
#pragma once
// One other player known to the social features (owned by the playmate collection). Operations in
// slot order after ILogicObject's; then the destructor and the register hook.
#include <cstdint>

#include "platform/sdk/ILogicObject.h"

struct PlaymateInfo;
struct StatusRecord;
struct GameStatusEntry;
struct GameStatusList;
struct GameStatusDetail;
struct GameStatusDetailList;

constexpr uint32_t kSNSPlaymateClassId = 0x907c;

class ISNSPlaymate : public ILogicObject {
public:
    virtual void SetPlaymateInfo(const PlaymateInfo* info) = 0;
    virtual void UpdateStatus(const StatusRecord* record) = 0;
    virtual void SetRelationFlags(uint32_t flags) = 0;
    // The record holds ten 12-byte entries after a 6-byte head, so a count above 10 must not drive
    // reads past byte 126.
    virtual void SetGameStatusList(const GameStatusList* list) = 0;
    virtual void SetRecentOrder(uint32_t order) = 0;
    virtual void ResetStatus() = 0;
    virtual void SetRankValue(uint16_t groupId, uint16_t kind, int16_t value) = 0;
    virtual void SetExtraValue(uint16_t key, uint32_t value) = 0;
    // The base block, UIN first (valid as long as the playmate).
    virtual const PlaymateInfo* GetBaseInfo() = 0;
    virtual uint32_t GetRelationFlags() = 0;
    virtual uint32_t GetUin() = 0;
    virtual const char16_t* GetShowNick(bool* isSocialNick) = 0;
    virtual bool GetGameStatusText(char16_t* buffer, int32_t length) = 0;
    virtual bool GetGameStatus(GameStatusEntry* out) = 0;
    virtual bool GetGameName(char16_t* buffer, int32_t length) = 0;
    virtual bool GetGamePlaceText(char16_t* buffer, int32_t length) = 0;
    virtual bool GetGameStatusDetail(GameStatusDetail* out) = 0;
    // The caller supplies all 10682 bytes; detail i starts at 2 + i * 1068, so the third is at
    // 2138.
    virtual bool GetGameStatusDetailList(GameStatusDetailList* out) = 0;
    virtual bool IsOnline() = 0;
    virtual bool TestRelationFlag() = 0;
    virtual bool GetVipLevel(uint8_t* level) = 0;
    virtual int32_t GetVipKind() = 0;
    virtual int16_t GetFaceId() = 0;
    virtual bool HasFlag8000() = 0;
    virtual uint32_t GetRecentOrder() = 0;
    virtual bool GetRankValue(uint16_t groupId, uint16_t kind, int16_t* value) = 0;
    virtual bool GetExtraValue(uint16_t key, uint32_t* value) = 0;
    virtual bool HasStatus10() = 0;
    virtual bool HasStatus100() = 0;
    virtual int32_t GetExtraCount() = 0;
    // The value pointer precedes the key pointer, the reverse of SetExtraValue. The index is
    // 16-bit although GetExtraCount answers 32 bits.
    virtual bool GetExtraAt(int16_t index, uint32_t* value, uint16_t* key) = 0;
    virtual const char16_t* GetTelluNick() = 0;
    // Signed: a word of 0x8010 widens to 0xffff8010, so mask with 0xffff before comparing it with
    // an unsigned word.
    virtual int16_t GetStatus() = 0;
    virtual bool HasVipMark200() = 0;
    virtual bool HasVipMark100() = 0;
    virtual bool HasVipMark400() = 0;
    virtual ~ISNSPlaymate() = default;
    virtual int32_t OnRegister() = 0;  // the framework's register hook
};
