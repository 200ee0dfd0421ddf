#pragma once
// Stand-in of the web browser control of Vantor.dll (class 0x1000004): it loads nothing, it
// records every address it is told to open, and tests fire its events (a page asking for a new
// window, the title changing, the browser's own notification) as a real page would.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/ISkinControls.h"
#include "platform/vantor/RecordingSkinWindow.h"

namespace vantor {

constexpr const char16_t* kModuleName = u"Vantor.dll";

class CWebBrowserStandIn : public RecordingSkinWindow<IWebBrowserUI> {
public:
    CWebBrowserStandIn();
    ~CWebBrowserStandIn() override;

    uint32_t GetClassID() override { return kWebBrowserClassId; }
    // Records the address (also an empty one) and makes it the location; 0 for null.
    int32_t Navigate(const char16_t* address) override;
    const char16_t* GetLocation() override { return m_location.c_str(); }

    const std::vector<std::u16string>& Navigations() const { return m_navigations; }

    // The page asks for a new window; answers what the sinks wrote into the handled flag.
    int32_t FireNewWindow(const char16_t* address);
    void FireBrowserNotification(uint32_t a, uint32_t b);
    void FireTitleChange(const char16_t* title);
    void FireDocumentComplete(const char16_t* address);

private:
    std::u16string m_location;
    std::vector<std::u16string> m_navigations;
};

// Registers the class under "Vantor.dll" in the Kelmar2 catalogue, or removes it.
void Install();
void Uninstall();
// Browsers alive now, oldest first (tests find the one a dialog made).
std::vector<CWebBrowserStandIn*> LiveBrowsers();
// The next `count` creations answer null (tests of a failed creation).
void FailNextCreations(int count);

}  // namespace vantor
