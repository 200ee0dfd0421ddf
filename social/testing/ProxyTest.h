#pragma once
// The fixture of a social object that talks to its servers through the stand-in handlers: the
// network scope with its factory in the hall, the check that no handler or timer is left, and
// the object's life: created by class id with the listener sunk, initialised; then finalised,
// unsunk, released, and the time-outs of what its handlers sent run out.
//
//   class MissionSystemProxyTest : public socialtesting::ProxyTest<CMissionSystemProxy, Listener> {
//   protected:
//       void SetUp() override {
//           ProxyTest::SetUp();
//           wendrop::RegisterMissionFeedHandlers();
//       }
//   };
//   TEST_F(MissionSystemProxyTest, LogsIn) {
//       ASSERT_TRUE(Start(&host));   // Initialize(&host)
//       auto* login = Newest<wendrop::CMissionLoginHandler>(kMissionLoginHandlerClassId);
//       ...
//   }
//
// A fixture that registers globals stops first in its TearDown, then takes them away, then calls
// ProxyTest::TearDown. Listener void: no sink.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/tessaly2/Clock.h"
#include "platform/testkit/HallTest.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"

namespace socialtesting {

template <class C, class Listener = void>
class ProxyTest : public HallTest {
    struct NoListener {};

protected:
    // Longer than any time-out a social handler is given.
    static constexpr uint32_t kTimeOutsRunOut = 60000;

    void SetUp() override {
        HallTest::SetUp();
        AddTeardownCheck(wendrop::LeftBehind);
        RegisterModuleClass<C>(C::kClassId);
    }
    void TearDown() override {
        Stop();
        HallTest::TearDown();
    }

    // Creates the object and sinks the listener; false when the hall made none.
    bool CreateProxy() {
        proxy = Create<C>(C::kClassId);
        if (!proxy) return false;
        if constexpr (!std::is_void_v<Listener>) proxy->AddEventSink(&listener, 0);
        return true;
    }
    // CreateProxy, then Initialize(arguments...).
    template <class... A>
    bool Start(A&&... arguments) {
        return CreateProxy() && proxy->Initialize(std::forward<A>(arguments)...);
    }
    void Stop() {
        if (!proxy) return;
        proxy->Finalize();
        if constexpr (!std::is_void_v<Listener>) proxy->RemoveEventSink(&listener);
        Release(proxy);
        proxy = nullptr;
        clock->Advance(kTimeOutsRunOut);
    }
    // The newest live handler of a class, as its own type, or null.
    template <class H>
    static H* Newest(uint32_t classId) {
        return wendrop::FindLatest<H>(classId);
    }

    wendrop::StandInNetworkScope network{Hall().Context()};
    tessaly2::ManualClock* clock = &network.Clock();
    C* proxy = nullptr;
    std::conditional_t<std::is_void_v<Listener>, NoListener, Listener> listener;
};

}  // namespace socialtesting
