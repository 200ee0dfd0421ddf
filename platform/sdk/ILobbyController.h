#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/sdk/IObject.h"

struct Sock5ProxyParam;
struct POINT;
namespace KIV {
class IRootView;
}

// The hall's lobby controller (global 0x3001), as far as the module calls it.
class ILobbyController : public IObject {
public:
    // 4, 6, 8, 9, 11 and 13: operations the module does not use; the others sit where the hall
    // numbers them, and those it does not number follow.
    virtual void Reserved4() = 0;
    // Fills a 524-byte running-version record whose first 16-bit word holds its size (524); the
    // version number is the 32-bit word at byte 4.
    virtual int32_t GetRunningLobbyVersion(void* record) = 0;
    virtual void Reserved6() = 0;
    // The root view of the hall's main window (borrowed); null before it exists.
    virtual KIV::IRootView* GetMainRootView() { return nullptr; }
    virtual void Reserved8() = 0;
    virtual void Reserved9() = 0;
    // 10: writes the hall's configuration folder (no trailing backslash, zero-terminated) into a
    // buffer of kConfigFolderUnits characters; empty where a stand-in does not model it.
    virtual void GetConfigFolder(char16_t* folder) {
        if (folder) folder[0] = 0;
    }
    virtual void Reserved11() = 0;
    // Fills the proxy parameters of the module's own connections; false when there are none to
    // give. (Defaults for stand-ins that do not model them.)
    virtual bool GetProxyParam(Sock5ProxyParam* param) {
        (void)param;
        return false;
    }
    virtual void Reserved13() = 0;
    // The port of the hall's own servers.
    virtual uint16_t GetServerPort() { return 443; }
    // Leaves the current login and shows the login window.
    virtual int32_t SwitchAccount(int32_t reason) {
        (void)reason;
        return 0;
    }
    // The pointer's position on the screen; 0 when unknown.
    virtual int32_t GetCursorPos(POINT* out) {
        (void)out;
        return 0;
    }

protected:
    ~ILobbyController() = default;
};

constexpr uint32_t kLobbyControllerGlobalId = 0x3001;
constexpr uint16_t kRunningLobbyVersionSize = 524;
constexpr size_t kConfigFolderUnits = 259;
