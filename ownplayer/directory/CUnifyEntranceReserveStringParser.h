#pragma once
// Reads the backup servers of a unified entrance ("baksvr=" field of its reserve string) and picks
// one of them at random.
#include <cstdint>

#include "core/framework/ILogicObjectImpl.h"
#include "ownplayer/directory/DirectoryText.h"
#include "ownplayer/directory/IUnifyEntranceReserveStringParser.h"

class CUnifyEntranceReserveStringParser
    : public ILogicObjectImpl<kUnifyEntranceReserveStringParserClassId, 1, CUnifyEntranceReserveStringParser,
                              IUnifyEntranceReserveStringParser> {
public:
    static constexpr size_t kMaxReserve = 519;  // the local buffer holds 520 characters
    static constexpr size_t kMaxText = 511;
    static constexpr size_t kMaxItems = 24;

    bool Initialize() override;
    void Finalize() override;
    const char16_t* SplitReserveString(const char16_t* reserveString) override;
    void SetServerList(const char16_t* text) override;
    uint32_t PickRandomServer() override;
    void GetFieldText(int32_t n, int32_t* found, char16_t* buffer, uint32_t capacity) override;
    void HasField(int32_t n, int32_t* found) override;

private:
    DirectoryText::FieldText m_servers;
    std::u16string m_text;  // the answer of SplitReserveString
};
