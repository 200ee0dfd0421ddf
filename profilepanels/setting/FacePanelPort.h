#pragma once
// What the face lists (FaceLists) and the preview and history strip (FacePreview) ask of the
// face picker panel that owns them. The panel keeps every sink; the lists and the preview add
// them to the controls and services they reach, and hand the events back through the panel.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <string>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/IRootView.h"

class IFaceViewUIController;
class ICustomImageProviderCollector;
class IIdentoManager;

// The panel's choice, read and written by the panel, the lists and the preview.
struct FaceChoiceState {
    int32_t faceType = 0;  // 0 a system face, 1 the own photo, 2 the video-certified picture
    int32_t faceId = -1;   // the provider id of the chosen face; -1 when it cannot be had
    int32_t kind = -1;     // -1 nothing chosen yet, 0 game or recommended, 1 own face, 2 a VIP face
    bool changed = false;
};

// A face picked from a list or from the history strip. The panel applies it: face type 0, this id
// and kind, the changed flag, Apply enabled and the preview updated.
struct FaceChoice {
    int32_t kind = 0;
    int32_t faceId = -1;
};

class FacePanelPort {
public:
    virtual IHostContext* HostContext() = 0;
    // A global object of the hall; null when missing.
    virtual IObject* GlobalObject(uint32_t id) = 0;
    virtual IIdentoManager* IdentoManager() = 0;
    // Null until the panel is built.
    virtual KIV::IRootView* RootView() = 0;
    // The text of a string id, cut to units - 1 characters.
    virtual std::u16string Text(uint32_t stringId, uint32_t units) = 0;
    // A grid (class 0x904d) created as a shared object of this module; empty on failure.
    virtual boost::shared_ptr<IFaceViewUIController> CreateFaceView() = 0;
    // The collector of "CAAddins\Dunvel.dll" created through the host context (released through
    // it by the caller); null on failure.
    virtual ICustomImageProviderCollector* CreateCollector() = 0;
    virtual void LogTraceLine(const std::u16string& line) = 0;
    virtual void LogErrorLine(const std::u16string& line) = 0;

    // The panel's sinks.
    virtual IEvent* ProviderSink() = 0;                   // IPredefinedImageProviderEvent
    virtual IEvent* CollectorSink() = 0;                  // ICustomImageProviderCollectorEvent
    virtual IEvent* HistoryImageSink() = 0;               // KIV::IImageExEvent
    virtual boost::weak_ptr<IEvent> FaceViewSink() = 0;   // IFaceViewUIControllerEvent
    virtual boost::weak_ptr<IEvent> ArrowSink() = 0;      // KIV::IKivImageBtnEvent
    virtual boost::weak_ptr<IEvent> HyperLinkSink() = 0;  // KIV::ISimpleHyperLinkEvent

protected:
    ~FacePanelPort() = default;
};
