#pragma once
// The cell renderer of the hall's social library (Harrik.dll 0x100a006): draws the rows of an
// owner-drawn playmate list from the SNSCellData each row carries as its data word, with the
// images handed over once, and reports the gestures on a row (ISNSCellControlUIEvent).
//
//   renderer->SetCellImages(&images, list);   // both borrowed for the renderer's life
//   list->SetItemRenderer(row, 0, renderer);  // then list->SetItemData(row, &cell)
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/KIVControl.h"

class ISkinList;

constexpr const char16_t* kHarrikModuleName = u"Harrik.dll";
constexpr uint32_t kSNSCellControlUIClassId = 0x100a006;

// One row as the renderer draws it; pointers stay the list owner's. Fields in the hall's order.
struct SNSCellData {
    uint32_t nickColour = 0;
    uint32_t statusColour = 0;
    const char16_t* nick = nullptr;
    const char16_t* status = nullptr;
    HBITMAP faceFrame = nullptr;  // custom faces
    uintptr_t face = 0;           // the custom-face index, or the handle of the system face image
    HBITMAP badge = nullptr;
    int32_t presenceIcon = 0;
    int32_t reserved32 = 0;
    int32_t vipIcon = 0;
    int32_t vip = 0;
    int32_t vipMark100 = 0;
    int32_t onlineRemind = 0;
    int32_t rankShown = 0;
    const char16_t* rankText = nullptr;
    int32_t rankBadge = 0;
    int32_t rankPosition = 0;
    int32_t statusFromGame = 0;
    boost::shared_ptr<KIV::IImage> faceImage;  // keeps the system face image alive while drawn
    int32_t vipClass = 0;
};

// The images of every row: selected and hover row parts (left, middle, right), and the full paths
// of the face background, the selected face background, the online-reminder mark and the
// rank-number background.
struct SNSCellImages {
    HBITMAP selected[3] = {};
    HBITMAP hover[3] = {};
    const char16_t* faceBackground = nullptr;
    const char16_t* selectedFaceBackground = nullptr;
    const char16_t* onlineRemind = nullptr;
    const char16_t* rankNumberBackground = nullptr;
};

class ISNSCellControlUI : public IObject, public IEventProducer {
public:
    virtual void SetCellImages(const SNSCellImages* images, ISkinList* list) = 0;

protected:
    ~ISNSCellControlUI() = default;
};

class ISNSCellControlUIEvent : public IEvent {
public:
    virtual void OnShowPlayerCard(int32_t row) = 0;
    virtual void OnJoinGameRequest(int32_t row) = 0;
    // The pointer rests on the row's game area; row -1: it left it.
    virtual void OnShowGameList(int32_t row) = 0;

protected:
    ~ISNSCellControlUIEvent() = default;
};
