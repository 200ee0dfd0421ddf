#pragma once
// Stand-in of Skenna.dll's message-box helper (0xc001) and its boxes (0xc002). Nothing is shown:
// every box is recorded, and a test or the hall program answers it. A confirm box answers at
// once with the answer set beforehand; a box that reports back stays open until it is answered.
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IMsgBoxHelper.h"
#include "platform/sdk/IMsgBoxHelperEvent.h"

namespace skenna {

struct BoxRecord {
    uint32_t id = 0;
    bool confirm = false;  // a ShowConfirmBox question
    uint32_t buttons = 0;
    std::u16string text;
    std::u16string caption;
    std::u16string linkText;
    std::u16string linkAddress;
    HWND owner = nullptr;
    uint32_t icon = 0;
    uint32_t defaultButton = 0;
    uint32_t reportBack = 0;
    uint32_t userValue = 0;
    bool open = false;   // reporting back and not answered yet
    int32_t result = 0;  // the answer, once answered
};

// Every box shown since the last ClearBoxes, oldest first.
std::vector<BoxRecord> Boxes();
const BoxRecord* LastBox();
void ClearBoxes();
// The answer of the next confirm boxes (default 1, yes).
void SetConfirmAnswer(int32_t answer);
// Closes an open box with a result; its sinks get OnMsgBoxClosed. False when no such open box.
bool AnswerBox(uint32_t boxId, int32_t result);
// Clicks the link line of an open box. False when no such open box or no link.
bool ClickBoxLink(uint32_t boxId);
// Boxes objects that exist (made, not yet released).
size_t LiveBoxCount();

// Registers the two classes and the page style object (CMultiListPageStyle.h) under "Skenna.dll"
// in the Kelmar2 catalogue, or removes them.
void Install();
void Uninstall();

class CMsgBox : public lumora::TProducerPart<IMsgBox> {
public:
    explicit CMsgBox(uint32_t id);
    virtual ~CMsgBox();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kMsgBoxClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    uint32_t GetBoxId() override { return m_id; }

    void SetId(uint32_t id) { m_id = id; }

private:
    uint32_t m_id;
};

class CMsgBoxHelper : public IMsgBoxHelper, public ILogicObject {
public:
    CMsgBoxHelper() = default;
    virtual ~CMsgBoxHelper() = default;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kMsgBoxHelperClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    int32_t Init(IHostContext* context) override {
        m_context = context;
        return 1;
    }

    void Reserved4() override {}
    void Reserved5() override {}
    void Reserved6() override {}
    void Reserved8() override {}
    void Reserved9() override {}
    void Reserved10() override {}
    void Reserved11() override {}
    void Reserved12() override {}
    int32_t ShowConfirmBox(const char16_t* text, const char16_t* caption, HWND owner, uint32_t reserved1,
                           uint32_t reserved2) override;
    int32_t ShowMessageBoxEx(uint32_t buttons, const char16_t* text, const char16_t* caption, const char16_t* linkText,
                             const char16_t* linkAddress, HWND owner, uint32_t icon, uint32_t reserved1,
                             uint32_t defaultButton, uint32_t reportBack, uint32_t reserved2, uint32_t userValue,
                             uint32_t reserved3, uint32_t reserved4, IMsgBox** box) override;

private:
    IHostContext* m_context = nullptr;
};

}  // namespace skenna
