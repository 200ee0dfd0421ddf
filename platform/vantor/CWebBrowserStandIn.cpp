/*
 * Tracks the browsers that exist, records where they are sent and passes events fired by tests on
 * to the sinks. Install gives the catalogue a factory; a browser made by it enters the shared live
 * list in its constructor and leaves it in its destructor, so LiveBrowsers can find it in between.
 */
#include "platform/vantor/CWebBrowserStandIn.h"

#include <algorithm>

#include "platform/kelmar2/ObjectCatalogue.h"

namespace vantor {
namespace {

// Built on first use, so the list exists before any browser adds itself.
std::vector<CWebBrowserStandIn*>& Live() {
    static std::vector<CWebBrowserStandIn*> live;
    return live;
}
int g_failCreations = 0;

}  // namespace

CWebBrowserStandIn::CWebBrowserStandIn() { Live().push_back(this); }

CWebBrowserStandIn::~CWebBrowserStandIn() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int32_t CWebBrowserStandIn::Navigate(const char16_t* address) {
    if (!address) return 0;
    m_location = address;
    m_navigations.push_back(m_location);
    return 1;
}

int32_t CWebBrowserStandIn::FireNewWindow(const char16_t* address) {
    // Stays 0 when no sink writes to it, so an unanswered request counts as not handled.
    int32_t handled = 0;
    Producer().Fire(&IWebBrowserUIEvent::OnNewWindow, static_cast<IWebBrowserUI*>(this), address, &handled);
    return handled;
}

void CWebBrowserStandIn::FireBrowserNotification(uint32_t a, uint32_t b) {
    Producer().Fire(&IWebBrowserUIEvent::OnBrowserNotification, static_cast<IWebBrowserUI*>(this), a, b);
}

void CWebBrowserStandIn::FireTitleChange(const char16_t* title) {
    Producer().Fire(&IWebBrowserUIEvent::OnTitleChange, static_cast<IWebBrowserUI*>(this), title);
}

void CWebBrowserStandIn::FireDocumentComplete(const char16_t* address) {
    Producer().Fire(&IWebBrowserUIEvent::OnDocumentComplete, static_cast<IWebBrowserUI*>(this), address);
}

void Install() {
    kelmar2::RegisterClass(kModuleName, kWebBrowserClassId, [](IObject*) -> IObject* {
        // After FailNextCreations(2), two creations answer null and the third makes a browser.
        if (g_failCreations > 0) {
            --g_failCreations;
            return nullptr;
        }
        return static_cast<IObject*>(new CWebBrowserStandIn);
    });
}

void Uninstall() {
    kelmar2::UnregisterClass(kModuleName, kWebBrowserClassId);
    // Failures not yet used up must not carry over into the next Install.
    g_failCreations = 0;
}

// Answers a copy of the list; its pointers own nothing and dangle once a browser is released.
std::vector<CWebBrowserStandIn*> LiveBrowsers() { return Live(); }

void FailNextCreations(int count) { g_failCreations = count; }

}  // namespace vantor
