/*
 * Both open calls append one line to the same list, so Calls shows them in the order they came,
 * whichever page kind was asked for.
 */
#pragma once
// Stand-in of the hall's platform items (global 0x70035): every page opened recorded as a text
// ("items:<page>,<source>", "shop:<page>,<source>").
#include <string>
#include <vector>

#include "platform/kernel32/CodePage.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IPlatItemManager.h"

namespace lumora {

class PlatItemManagerStandIn final : public TGlobalService<IPlatItemManager> {
public:
    PlatItemManagerStandIn() : TGlobalService(kPlatItemManagerGlobalId) {}

    void OpenMyItems(int32_t page, const char16_t* source) override {
        m_calls.push_back("items:" + std::to_string(page) + "," + Text(source));
    }
    void OpenExchangeShop(int32_t page, const char16_t* source) override {
        m_calls.push_back("shop:" + std::to_string(page) + "," + Text(source));
    }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    // Null gets a text of its own to tell it from an empty source: OpenMyItems(2, nullptr) records
    // "items:2,(null)", an empty source "items:2,".
    static std::string Text(const char16_t* text) { return text ? win::Utf16ToUtf8(text) : std::string("(null)"); }
    std::vector<std::string> m_calls;
};

}  // namespace lumora
