#include "platform/ostrel/StartupObject.h"

#include <boost/shared_ptr.hpp>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IStartupObject.h"

namespace ostrel {
namespace {

size_t g_live = 0;
size_t g_created = 0;
size_t g_finished = 0;

class CStartupObject final : public IStartupObject {
public:
    CStartupObject() { ++g_live, ++g_created; }
    ~CStartupObject() { --g_live; }
    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kStartupObjectClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}
    void Finish() override { ++g_finished; }
};

}  // namespace

void RegisterClasses() {
    kelmar2::RegisterClass(kStartupObjectModule, kStartupObjectClassId,
                           [](IObject*) -> IObject* { return new CStartupObject; });
}
void UnregisterClasses() { kelmar2::UnregisterClass(kStartupObjectModule, kStartupObjectClassId); }

size_t LiveCount() { return g_live; }
size_t CreatedCount() { return g_created; }
size_t FinishedCount() { return g_finished; }
void ResetCounts() { g_created = 0, g_finished = 0; }

}  // namespace ostrel
