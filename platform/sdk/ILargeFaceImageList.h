#pragma once
// The hall's large-face image list (global 0x11005): the frames of custom faces by key, the index
// of a player's custom face and the default face; tells its sinks when faces arrive or change.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kLargeFaceImageListGlobalId = 0x11005;
// Frame keys: custom faces of kind 1 shown present or absent (22, 23), of kind 2 (24, 25).
constexpr uint32_t kFaceFrameKind1Present = 22, kFaceFrameKind1Absent = 23;
constexpr uint32_t kFaceFrameKind2Present = 24, kFaceFrameKind2Absent = 25;

class ILargeFaceImageList : public IObject, public IEventProducer {
public:
    virtual HBITMAP GetImage(uint32_t key) = 0;  // null for a key it lacks
    // The index of the player's custom face; -1 when the list has none for the UIN.
    virtual int32_t GetCustomFaceIndex(uint32_t uin) = 0;
    virtual boost::shared_ptr<KIV::IImage> GetDefaultImage() = 0;

protected:
    ~ILargeFaceImageList() = default;
};

class ILargeFaceImageListEvent : public IEvent {
public:
    virtual void OnFaceImageAdded(uint32_t uin) = 0;  // 1
    virtual void OnFaceImagesChanged() = 0;           // 2

protected:
    ~ILargeFaceImageListEvent() = default;
};
