#pragma once
// Stand-in of the hall's predefined images (global 0x70007): one source per kind, whose images
// tests put under their ids; a load of an id without an image fails. Loads are recorded.
#include <boost/make_shared.hpp>
#include <map>
#include <memory>
#include <vector>

#include "platform/lumora/StandInImage.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IPredefinedImageProvider.h"

namespace lumora {

class PredefinedImageSourceStandIn final : public TProducerPart<IPredefinedImageSource> {
public:
    int32_t LoadImage(uint32_t imageId, boost::shared_ptr<KIV::IImage>& out) override {
        m_loads.push_back(imageId);
        auto it = m_images.find(imageId);
        if (it == m_images.end() && m_answerEveryId)
            it = m_images.emplace(imageId, MakeImage(imageId, m_width, m_height, false)).first;
        if (it == m_images.end()) return 0;
        out = it->second;
        return 1;
    }

    boost::shared_ptr<KIV::IImage> PutImage(uint32_t imageId, int32_t width, int32_t height, bool animated = false) {
        auto image = MakeImage(imageId, width, height, animated);
        m_images[imageId] = image;
        return image;
    }
    // Every id gets an image of this size on its first load (the hall program's face set).
    void AnswerEveryId(int32_t width, int32_t height) { m_answerEveryId = true, m_width = width, m_height = height; }
    void RemoveImage(uint32_t imageId) { m_images.erase(imageId); }
    const std::vector<uint32_t>& Loads() const { return m_loads; }
    // Tells the sinks that the image of the id has finished loading.
    void FireImageReady(uint32_t imageId, uint32_t b = 0) {
        auto it = m_images.find(imageId);
        boost::shared_ptr<KIV::IImage> image = it == m_images.end() ? boost::shared_ptr<KIV::IImage>() : it->second;
        m_producer.Fire(&IPredefinedImageProviderEvent::OnImageReady, imageId, 0u, image, b);
    }

private:
    static boost::shared_ptr<KIV::IImage> MakeImage(uint32_t imageId, int32_t width, int32_t height, bool animated) {
        return boost::make_shared<StandInImage>(FaceName(imageId), width, height, animated);
    }
    static std::u16string FaceName(uint32_t imageId) {
        std::u16string digits;
        do digits.insert(digits.begin(), char16_t(u'0' + imageId % 10));
        while (imageId /= 10);
        return u"Face\\" + digits + u".png";
    }
    std::map<uint32_t, boost::shared_ptr<KIV::IImage>> m_images;
    std::vector<uint32_t> m_loads;
    bool m_answerEveryId = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

class PredefinedImageProviderStandIn final : public TGlobalService<IPredefinedImageProvider> {
public:
    PredefinedImageProviderStandIn() : TGlobalService(kPredefinedImageProviderGlobalId) {}

    IPredefinedImageSource* GetImageSource(uint32_t kind) override { return &Source(kind); }
    PredefinedImageSourceStandIn& Source(uint32_t kind) {
        auto& slot = m_sources[kind];
        if (!slot) slot = std::make_unique<PredefinedImageSourceStandIn>();
        return *slot;
    }

private:
    std::map<uint32_t, std::unique_ptr<PredefinedImageSourceStandIn>> m_sources;
};

}  // namespace lumora
