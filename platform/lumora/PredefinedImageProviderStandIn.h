#pragma once
// Stand-in of the hall's predefined images (global 0x70007): one source per kind, whose images
// tests put under their ids; a load of an id without an image fails. Loads are recorded. The
// kind-0 source is also the face provider: a face table the test fills (record, picture, large
// picture, each at hand or arriving later), the four face lists it answers with, and the late
// events the test fires.
#include <array>
#include <boost/make_shared.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/lumora/StandInImage.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/lumora/TGlobalService.h"
#include "platform/sdk/IPredefinedImageProvider.h"

namespace lumora {

// One face of the face table. A picture that is not at hand comes back empty with error 0 (or
// the face's error) until the test fires its arrival.
struct StandInFace {
    boost::shared_ptr<PredefinedFaceInfo> info;  // empty: no record (yet)
    boost::shared_ptr<KIV::IImage> picture;
    boost::shared_ptr<KIV::IImage> large;
    bool pictureAtHand = true;
    bool largeAtHand = true;
    int32_t pictureError = 0;  // answered with a picture not at hand; -1: failed
};

class PredefinedImageSourceStandIn final : public TProducerPart<IPredefinedFaceProvider> {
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

    // --- Face provider --------------------------------------------------------------------------
    void RequestFaceLists() override { ++m_listRequests; }
    void GetFaceInfo(boost::shared_ptr<PredefinedFaceInfo>& out, int32_t faceId) override {
        auto it = m_faces.find(faceId);
        if (it != m_faces.end()) out = it->second.info;
    }
    void GetFaceImage(boost::shared_ptr<KIV::IImage>& out, int32_t faceId, int32_t& error) override {
        m_faceImageAsks.push_back(faceId);
        AnswerPicture(faceId, false, out, error);
    }
    void GetLargeFaceImage(boost::shared_ptr<KIV::IImage>& out, int32_t faceId, int32_t& error) override {
        m_largeImageAsks.push_back(faceId);
        AnswerPicture(faceId, true, out, error);
    }

    // A face with a record (frames first..last, word 7 = first) and 40 x 40 and 100 x 100 pictures.
    StandInFace& PutFace(int32_t faceId, int32_t firstFrame = 0, int32_t lastFrame = 0, bool atHand = true) {
        StandInFace& face = m_faces[faceId];
        face.info = boost::make_shared<PredefinedFaceInfo>();
        face.info->faceId = faceId;
        face.info->firstFrame = firstFrame;
        face.info->lastFrame = lastFrame;
        face.info->word4 = 32;
        face.info->word7 = firstFrame;
        face.info->word8 = lastFrame;
        const bool animated = lastFrame != firstFrame;
        face.info->strip = MakeImage(static_cast<uint32_t>(faceId), 32 * (lastFrame - firstFrame + 1), 32, animated);
        face.picture = MakeImage(static_cast<uint32_t>(faceId), 40, 40, animated);
        face.large = MakeImage(static_cast<uint32_t>(faceId), 100, 100, animated);
        face.pictureAtHand = face.largeAtHand = atHand;
        return face;
    }
    StandInFace* Face(int32_t faceId) {
        auto it = m_faces.find(faceId);
        return it == m_faces.end() ? nullptr : &it->second;
    }
    // The lists answered by FireFaceLists (in the provider's order).
    void SetFaceLists(std::vector<int32_t> game, std::vector<int32_t> recommended, std::vector<int32_t> dynamic,
                      std::vector<int32_t> classic) {
        m_lists = {std::move(game), std::move(recommended), std::move(dynamic), std::move(classic)};
    }
    int32_t ListRequests() const { return m_listRequests; }
    const std::vector<int32_t>& FaceImageAsks() const { return m_faceImageAsks; }
    const std::vector<int32_t>& LargeImageAsks() const { return m_largeImageAsks; }
    void ClearAsks() { m_faceImageAsks.clear(), m_largeImageAsks.clear(); }

    // Late events. The pictures fired become at hand.
    void FireFaceLists(int32_t error = 0) {
        auto count = [](const std::vector<int32_t>& ids) { return static_cast<int32_t>(ids.size()); };
        FireFaceListsWithCounts({count(m_lists[0]), count(m_lists[1]), count(m_lists[2]), count(m_lists[3])}, error);
    }
    // The counts as given, whatever the arrays hold (a provider that miscounts).
    void FireFaceListsWithCounts(std::array<int32_t, 4> counts, int32_t error = 0) {
        auto array = [](const std::vector<int32_t>& ids) { return PredefinedFaceIdArray{ids.data(), ids.size()}; };
        m_producer.Fire(&IPredefinedImageProviderEvent::OnFaceListsReady, array(m_lists[0]), counts[0],
                        array(m_lists[1]), counts[1], array(m_lists[2]), counts[2], array(m_lists[3]), counts[3],
                        error);
    }
    void FireFacePicture(int32_t faceId, int32_t error = 0) {
        m_producer.Fire(&IPredefinedImageProviderEvent::OnPredefinedImageReady, faceId, Arrived(faceId, false, error),
                        error);
    }
    void FireLargePicture(int32_t faceId, int32_t error = 0) {
        m_producer.Fire(&IPredefinedImageProviderEvent::OnLargeFaceImageReady, faceId, Arrived(faceId, true, error),
                        error);
    }
    void FireFaceDownloaded(int32_t faceId, int32_t error = 0) {
        StandInFace* face = Face(faceId);
        boost::shared_ptr<PredefinedFaceInfo> info = face ? face->info : boost::shared_ptr<PredefinedFaceInfo>();
        m_producer.Fire(&IPredefinedImageProviderEvent::OnPredefinedFaceDownloaded, info, error);
    }

private:
    // The picture that arrives for the face (none on an error); from now on it is at hand.
    boost::shared_ptr<KIV::IImage> Arrived(int32_t faceId, bool large, int32_t error) {
        StandInFace* face = Face(faceId);
        if (!face) return {};
        (large ? face->largeAtHand : face->pictureAtHand) = error == 0;
        return error == 0 ? (large ? face->large : face->picture) : boost::shared_ptr<KIV::IImage>();
    }
    void AnswerPicture(int32_t faceId, bool large, boost::shared_ptr<KIV::IImage>& out, int32_t& error) {
        error = 0;
        auto it = m_faces.find(faceId);
        if (it == m_faces.end()) return;
        StandInFace& face = it->second;
        if (large ? face.largeAtHand : face.pictureAtHand)
            out = large ? face.large : face.picture;
        else
            error = face.pictureError;
    }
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
    std::map<int32_t, StandInFace> m_faces;
    std::array<std::vector<int32_t>, 4> m_lists;
    std::vector<int32_t> m_faceImageAsks;
    std::vector<int32_t> m_largeImageAsks;
    int32_t m_listRequests = 0;
    bool m_answerEveryId = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
};

class PredefinedImageProviderStandIn final : public TGlobalService<IPredefinedImageProvider> {
public:
    PredefinedImageProviderStandIn() : TGlobalService(kPredefinedImageProviderGlobalId) {}

    IPredefinedImageSource* GetImageSource(uint32_t kind) override { return &Source(kind); }
    IPredefinedFaceProvider* GetFaceProvider(uint32_t kind) override { return kind == 0 ? &Source(0) : nullptr; }
    PredefinedImageSourceStandIn& Faces() { return Source(0); }
    PredefinedImageSourceStandIn& Source(uint32_t kind) {
        auto& slot = m_sources[kind];
        if (!slot) slot = std::make_unique<PredefinedImageSourceStandIn>();
        return *slot;
    }

private:
    std::map<uint32_t, std::unique_ptr<PredefinedImageSourceStandIn>> m_sources;
};

}  // namespace lumora
