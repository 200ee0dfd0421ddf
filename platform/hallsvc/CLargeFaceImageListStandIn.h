#pragma once
// Stand-in of the hall's large-face image list (global 0x11005): a frame handle per key 22-25, the
// custom-face indexes the test or the hall program gives per UIN (-1 otherwise) and a default
// face; the test fires its events. The handles name images; nothing draws them.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <map>

#include "platform/hallsvc/TServiceObject.h"
#include "platform/lumora/StandInImage.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/ILargeFaceImageList.h"

namespace hallsvc {

class CLargeFaceImageListStandIn final : public TServiceObject<ILargeFaceImageList> {
public:
    CLargeFaceImageListStandIn() : TServiceObject(kLargeFaceImageListGlobalId) {}

    HBITMAP GetImage(uint32_t key) override {
        return key >= kFaceFrameKind1Present && key <= kFaceFrameKind2Absent ? FrameHandle(key) : nullptr;
    }
    int32_t GetCustomFaceIndex(uint32_t uin) override {
        auto it = m_faces.find(uin);
        return it == m_faces.end() ? -1 : it->second;
    }
    boost::shared_ptr<KIV::IImage> GetDefaultImage() override { return m_default; }

    void AddEventSink(IEvent* sink, uint32_t cookie) override { m_producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { m_producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { m_producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        m_producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { m_producer.RemoveWeakEventSink(sink); }

    static HBITMAP FrameHandle(uint32_t key) { return reinterpret_cast<HBITMAP>(uintptr_t{0xF4CE0000} + key); }
    void SetCustomFace(uint32_t uin, int32_t index) { m_faces[uin] = index; }
    void FireFaceImageAdded(uint32_t uin) { m_producer.Fire(&ILargeFaceImageListEvent::OnFaceImageAdded, uin); }
    void FireFaceImagesChanged() { m_producer.Fire(&ILargeFaceImageListEvent::OnFaceImagesChanged); }
    size_t SinkCount() const { return m_producer.SinkCount(); }

private:
    std::map<uint32_t, int32_t> m_faces;
    boost::shared_ptr<KIV::IImage> m_default = boost::make_shared<lumora::StandInImage>(u"DefaultFace", 40, 40);
    lumora::StandInProducer m_producer;
};

}  // namespace hallsvc
