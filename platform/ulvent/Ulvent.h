#pragma once
// Stand-in of the family parts of Ulvent.dll: the family-info protocol handler (0x2009004). The
// family base connection (0x2009001) is the wendrop stand-in connection; both are made by the
// protocol-handler factory of platform/wendrop.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/FamilyInfoRecords.h"
#include "platform/sdk/IFamilyProtocolHandler.h"
#include "platform/sdk/IFamilyProtocolHandlerEvent.h"
#include "platform/wendrop/StandInProtocolHandler.h"

namespace ulvent {

constexpr const char16_t* kModuleName = u"Ulvent.dll";
constexpr uint32_t kFamilyBaseConnectionClassId = 0x2009001;
constexpr uint32_t kFamilyProtocolHandlerClassId = 0x2009004;

// Records every request it is asked to send; tests answer through Answer/Push with an
// IFamilyProtocolHandlerEvent call, or DeliverAnswer with a built answer.
class CFamilyProtocolHandler final
    : public wendrop::TStandInProtocolHandler<IFamilyProtocolHandler, IFamilyProtocolHandlerEvent> {
public:
    CFamilyProtocolHandler();
    virtual ~CFamilyProtocolHandler() = default;

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    bool Initialize() override;
    bool Send(uint32_t tag, const FamilyInfoRequest* request) override;

    // What Initialize answers (default true).
    void SetInitializeAnswer(bool answer) { m_initializeAnswer = answer; }
    int InitializeCount() const { return m_initializeCount; }

    // The sent requests, decoded back into records, oldest first.
    struct SentRequest {
        uint32_t tag;
        FamilyInfoRequest request;
    };
    std::vector<SentRequest> SentRequests() const;

    // Delivers an answer with this tag at the next pump; the items' bytes are kept until then.
    void DeliverAnswer(uint32_t tag, std::vector<std::vector<uint8_t>> items);

private:
    bool m_initializeAnswer = true;
    int m_initializeCount = 0;
};

// Offers the handler class to the protocol-handler factory under "Ulvent.dll" (again is harmless).
void RegisterClasses();
void UnregisterClasses();

// Encoders of answer items in the decoder's wire form (Tessaly2.dll's encoding).
struct NameItem {
    uint32_t familyId = 0;
    uint32_t wire2 = 0;
    uint32_t wire3 = 0;
    uint32_t wire4 = 0;
    std::u16string name;
    std::u16string secondText;
    bool withTail = true;   // the optional tail of four values
    uint16_t optional16 = 0;
    uint32_t optional32 = 0;
    uint16_t tribeFlag = 0;
    uint32_t fund = 0;
};
struct PositionEntry {
    uint32_t id = 0;
    uint16_t value = 0;
    std::u16string name;
};
// Item head: type, then the fields the module carries but does not read.
std::vector<uint8_t> EncodeItemHead(uint16_t type);
std::vector<uint8_t> EncodeNameItem(const NameItem& item);
// count: the count written (may differ from entries.size() to make a bad item).
std::vector<uint8_t> EncodePositionItem(const std::vector<PositionEntry>& entries, uint32_t count);
std::vector<uint8_t> EncodePositionItem(const std::vector<PositionEntry>& entries);

constexpr uint16_t kNameItemType = 1001;
constexpr uint16_t kPositionItemType = 1002;

}  // namespace ulvent
