#pragma once
// The IObject part of a test's fake, so that a fake states only the operations its test cares
// about. A fake is owned by its test (a member or a local), so Release does nothing and no self
// reference is kept; a fake of a logic object initialises without looking at the context.
//
//   class FakeFaceList final : public testkit::FakeObject<IFaceImageList, kFaceImageListGlobalId> {
//   public:
//       uint32_t GetRealFaceId(uint32_t faceId) override { return faceId + 9000; }
//   };
//
//   // A fake that fires events: the five producer operations go to its `producer`.
//   class FakeColours final : public testkit::FakeProducerObject<ISkinColorManager> {
//   public:
//       COLORREF GetSkinColor() override { return 0; }
//       ...  // the interface's other operations
//   };
//   colours.producer.Fire(&IColorChangeEvent::OnColorChanged, COLORREF{0x123456});
//
// A fake whose Release or SetSelfReference matters to its test overrides it as usual.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <type_traits>

#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IEventProducer.h"
#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IObject.h"

namespace testkit {

namespace detail {

// Init of a logic object; nothing for a plain object.
template <class I, bool = std::is_base_of_v<ILogicObject, I>>
class FakeInitPart : public I {
protected:
    ~FakeInitPart() = default;
};

template <class I>
class FakeInitPart<I, true> : public I {
public:
    int32_t Init(IHostContext*) override { return 1; }
    // Overrides the register hook where the interface has one.
    virtual int32_t OnRegister() { return 1; }

protected:
    ~FakeInitPart() = default;
};

}  // namespace detail

template <class I, uint32_t ClassId = 0>
class FakeObject : public detail::FakeInitPart<I> {
    static_assert(std::is_base_of_v<IObject, I>, "a fake object is an IObject");

public:
    virtual ~FakeObject() = default;
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return ClassId; }
    void Release() override {}
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
};

// The producer operations of I, kept by a stand-in producer the test fires on. I need not be an
// IObject (a tooltip manager is only a producer).
template <class I>
class FakeProducer : public I {
    static_assert(std::is_base_of_v<IEventProducer, I>, "a fake producer is an IEventProducer");

public:
    virtual ~FakeProducer() = default;
    void AddEventSink(IEvent* sink, uint32_t cookie) override { producer.AddEventSink(sink, cookie); }
    void RemoveEventSink(IEvent* sink) override { producer.RemoveEventSink(sink); }
    void SetEventSinkCookie(IEvent* sink, uint32_t cookie) override { producer.SetEventSinkCookie(sink, cookie); }
    void AddWeakEventSink(boost::weak_ptr<IEvent> sink, uint32_t cookie) override {
        producer.AddWeakEventSink(sink, cookie);
    }
    void RemoveWeakEventSink(boost::weak_ptr<IEvent> sink) override { producer.RemoveWeakEventSink(sink); }

    lumora::StandInProducer producer;
};

template <class I, uint32_t ClassId = 0>
using FakeProducerObject = FakeObject<FakeProducer<I>, ClassId>;

}  // namespace testkit
