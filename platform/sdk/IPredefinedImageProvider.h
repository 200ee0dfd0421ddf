#pragma once
// The hall's predefined images (global 0x70007): faces and other pictures of the hall's own
// image sets, one image source per kind (kind 0: faces). A source loads images by id and tells
// its sinks (IPredefinedImageProviderEvent) when a load it started has finished. The face source
// is also the face provider: the face lists of the picker, face records and face pictures.
#include <boost/shared_ptr.hpp>
#include <cstddef>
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

// The provider's record of one predefined face. Words 1 to 8 follow the face id; the picker
// reads the first and last frame, word 4, words 7 and 8 and the picture strip.
struct PredefinedFaceInfo {
    int32_t faceId = 0;
    int32_t firstFrame = 0;  // word 1
    int32_t lastFrame = 0;   // word 2
    int32_t word3 = 0;
    int32_t word4 = 0;
    int32_t word5 = 0;
    int32_t word6 = 0;
    int32_t word7 = 0;  // also the frame shown when still
    int32_t word8 = 0;
    boost::shared_ptr<KIV::IImage> strip;  // every frame side by side
};

// One face list as the provider hands it over: its array and the number of entries in it.
struct PredefinedFaceIdArray {
    const int32_t* ids = nullptr;
    size_t size = 0;
};

// The face source of kind 0. A picture not yet at hand comes back empty and arrives later as an
// event of the source (OnPredefinedImageReady, OnLargeFaceImageReady, OnPredefinedFaceDownloaded).
class IPredefinedFaceProvider : public IPredefinedImageSource {
public:
    // Answered later by OnFaceListsReady.
    virtual void RequestFaceLists() = 0;
    // out stays empty for an id the provider does not know (yet).
    virtual void GetFaceInfo(boost::shared_ptr<PredefinedFaceInfo>& out, int32_t faceId) = 0;
    // error 0 with a picture: at hand; 0 without one: on its way; -1: the picture failed.
    virtual void GetFaceImage(boost::shared_ptr<KIV::IImage>& out, int32_t faceId, int32_t& error) = 0;
    virtual void GetLargeFaceImage(boost::shared_ptr<KIV::IImage>& out, int32_t faceId, int32_t& error) = 0;

protected:
    ~IPredefinedFaceProvider() = default;
};

class IPredefinedImageProvider : public IObject {
public:
    // The source of a kind; null when the hall has none.
    virtual IPredefinedImageSource* GetImageSource(uint32_t kind) = 0;
    // The face provider of a kind (the hall has one, kind 0); null otherwise.
    virtual IPredefinedFaceProvider* GetFaceProvider(uint32_t kind) = 0;

protected:
    ~IPredefinedImageProvider() = default;
};

// Events of an image source. Each carries a shared image reference that the sink drops when done.
class IPredefinedImageProviderEvent : public IEvent {
public:
    // b is 0xFFFFFFFF when the load gave no usable image.
    virtual void OnImageReady(uint32_t imageId, uint32_t a, boost::shared_ptr<KIV::IImage> image, uint32_t b) = 0;
    virtual void OnImageReloaded(uint32_t imageId, boost::shared_ptr<KIV::IImage> image) = 0;
    // The four face lists of the picker. Each count is the provider's word; the array says how
    // many entries it really holds, and no more than that is read (a negative count is empty).
    virtual void OnFaceListsReady(PredefinedFaceIdArray gameIds, int32_t gameCount,
                                  PredefinedFaceIdArray recommendedIds, int32_t recommendedCount,
                                  PredefinedFaceIdArray dynamicIds, int32_t dynamicCount,
                                  PredefinedFaceIdArray classicIds, int32_t classicCount, int32_t error) = 0;
    virtual void OnPredefinedFaceDownloaded(boost::shared_ptr<PredefinedFaceInfo> face, int32_t error) = 0;
    // error -1: the picture failed.
    virtual void OnPredefinedImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage> image, int32_t error) = 0;
    virtual void OnLargeFaceImageReady(int32_t faceId, boost::shared_ptr<KIV::IImage> image, int32_t error) = 0;
    virtual void OnImageRemoved(uint32_t imageId, boost::shared_ptr<KIV::IImage> image) = 0;

protected:
    ~IPredefinedImageProviderEvent() = default;
};
