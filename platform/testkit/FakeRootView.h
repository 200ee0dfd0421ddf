#pragma once
// A root view that does nothing, for tests that need a window of the hall: a fake overrides only
// what its test looks at.
//
//   class FakeRoomView final : public testkit::FakeRootView {
//   public:
//       HWND GetNativeWindow() override { return window; }
//       HWND window = reinterpret_cast<HWND>(uintptr_t{0x5150});
//   };
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "platform/sdk/IRootView.h"

namespace testkit {

class FakeRootView : public KIV::IRootView {
public:
    virtual ~FakeRootView() = default;
    void AddEventSink(IEvent*, uint32_t) override {}
    void RemoveEventSink(IEvent*) override {}
    void AddWeakEventSink(boost::weak_ptr<IEvent>, uint32_t) override {}
    void RemoveWeakEventSink(boost::weak_ptr<IEvent>) override {}
    const char16_t* GetName() override { return u""; }
    const char16_t* GetLayoutPath() override { return u""; }
    KIV::IControl* GetRootControl() override { return nullptr; }
    int32_t CreateViewWindow(HWND) override { return 1; }
    void ShowView(int32_t) override {}
    void HideView() override {}
    KIV::IControl* FindControl(const char16_t*) override { return nullptr; }
    boost::shared_ptr<KIV::IControl> FindControlRef(const char16_t*) override { return {}; }
    int32_t IsViewVisible() override { return 1; }
    int32_t GetViewRect(RECT*) override { return 0; }
    void SetViewSize(int32_t, int32_t) override {}
    void SetTitle(const char16_t*) override {}
    const char16_t* GetTitle() override { return u""; }
    void SetTopMost(int32_t) override {}
    void UpdateLayout() override {}
    void Invalidate() override {}
    int32_t IsWindowCreated() override { return 1; }
    HWND GetParentWindow() override { return HWND{}; }
    KIV::IKivTipManager* GetTipManager() override { return nullptr; }
    HWND GetHWND() override { return HWND{}; }
    KIV::IKivToolTipManager* GetToolTipManager() override { return nullptr; }
    void MoveView(int32_t, int32_t, int32_t, int32_t) override {}
    int32_t IsClosed() override { return 0; }
    int32_t IsActive() override { return 1; }
    HWND GetNativeWindow() override { return HWND{}; }
    void SetAlpha(uint32_t) override {}
    uint32_t GetAlpha() override { return 255; }
    int32_t WatchFullScreenApps(int32_t) override { return 0; }
    void SetParentWindow(HWND) override {}
    void CenterInParent() override {}
    int32_t GetClientRect(RECT*) override { return 0; }
    int32_t IsMinimized() override { return 0; }
    int32_t CloseView(int32_t) override { return 1; }
    void BringToFront() override {}
    void SetResizable(int32_t) override {}
    void DestroyView() override {}
    int32_t GetTipRect(RECT*) override { return 0; }
    void PrepareEventSinks() override {}
};

}  // namespace testkit
