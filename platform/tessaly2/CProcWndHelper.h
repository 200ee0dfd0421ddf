#pragma once
// Stand-in of the process-window finder (0x9034). Nothing here runs other programs: the test or
// the host program registers the windows of an executable ("chess.exe", letter case aside), and
// EnumProcessWindows tells them in the order registered. Whoever registers a window takes it out
// again before it goes.
//
//   tessaly2::RegisterProcessWindow(u"chess.exe", gameWindow);
//   ...
//   tessaly2::UnregisterProcessWindow(gameWindow);
#include <cstdint>
#include <string>

#include "platform/sdk/IProcWndHelper.h"

namespace tessaly2 {

void RegisterProcessWindow(const std::u16string& exeName, HWND window);
void UnregisterProcessWindow(HWND window);
void ClearProcessWindows();

class CProcWndHelper final : public IProcWndHelper {
public:
    CProcWndHelper();
    virtual ~CProcWndHelper();
    CProcWndHelper(const CProcWndHelper&) = delete;
    CProcWndHelper& operator=(const CProcWndHelper&) = delete;

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kProcWndHelperClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t EnumProcessWindows(IProcWndHelperIterator* iterator, const char16_t* exeName) override;
};

}  // namespace tessaly2
