#pragma once
// The hall's predefined images (global 0x70007): faces and other pictures of the hall's own
// image sets, one image source per kind (kind 0: faces). A source loads images by id and tells
// its sinks (IPredefinedImageProviderEvent) when a load it started has finished.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/IObject.h"
#include "platform/sdk/KIVControl.h"

constexpr uint32_t kPredefinedImageProviderGlobalId = 0x70007;

class IPredefinedImageSource : public IEventProducer {
public:
    // Puts the image of the id into out (possibly a placeholder while it still loads); answers 1,
    // or 0 when the id is unknown or the load failed (out then stays as it was).
    virtual int32_t LoadImage(uint32_t imageId, boost::shared_ptr<KIV::IImage>& out) = 0;

protected:
    ~IPredefinedImageSource() = default;
};

class IPredefinedImageProvider : public IObject {
public:
    // The source of a kind; null when the hall has none.
    virtual IPredefinedImageSource* GetImageSource(uint32_t kind) = 0;

protected:
    ~IPredefinedImageProvider() = default;
};

// Events of an image source. Each carries a shared image reference that the sink drops when done.
class IPredefinedImageProviderEvent : public IEvent {
public:
    // b is 0xFFFFFFFF when the load gave no usable image.
    virtual void OnImageReady(uint32_t imageId, uint32_t a, boost::shared_ptr<KIV::IImage> image, uint32_t b) = 0;
    virtual void OnImageReloaded(uint32_t imageId, boost::shared_ptr<KIV::IImage> image) = 0;
    virtual void OnImageRemoved(uint32_t imageId, boost::shared_ptr<KIV::IImage> image) = 0;

protected:
    ~IPredefinedImageProviderEvent() = default;
};
