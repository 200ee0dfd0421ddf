#include "platform/testkit/HallTest.h"

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lmstring/LMString.h"
#include "platform/tessaly2/TimerQueue.h"

void HallTest::SetUp() {
    kelmar2::Install();
    fennow2::Install();
    fennow2::Reset();
    m_hall.Context().SetModuleEntry([this](uint32_t classId) -> IObject* {
        auto it = m_moduleClasses.find(classId);
        return it == m_moduleClasses.end() ? nullptr : it->second();
    });
    tessaly2::TimerQueue::Instance().SetDelivery([this](const std::function<void()>& task) { m_hall.Deliver(task); });
}

void HallTest::TearDown() {
    tessaly2::TimerQueue::Instance().SetDelivery(nullptr);
    m_hall.Context().FlushDeferredReleases();
    for (auto& leftover : m_hall.Leftovers()) ADD_FAILURE() << "left behind: " << Narrow(leftover);
    for (uint32_t classId : kelmar2::OutstandingObjectClassIds())
        ADD_FAILURE() << "left behind: Kelmar2 factory object of class 0x" << std::hex << classId;
    if (size_t blocks = kelmar2::OutstandingBlockCount())
        ADD_FAILURE() << "left behind: " << blocks << " memory block(s) of the Kelmar2 memory factory";
    for (auto& check : m_checks) {
        std::string problem = check();
        if (!problem.empty()) ADD_FAILURE() << "left behind: " << problem;
    }
    // Clean up so that one leak does not spill into the next test.
    m_hall.Context().ReleaseLeftovers();
    for (uint32_t id : {lumora::kWindowVisibilityEvents, lumora::kProcessQuitEvents, lumora::kGlobalBroadcastEvents,
                        lumora::kGlobalBroadcastEvents2, lumora::kGameRepositoryEvents})
        m_hall.Producer(id).Clear();
    m_hall.Context().ClearErrors();
    fennow2::Reset();
    lmstring::ClearStrings();
}

bool HallTest::Logged(std::u16string_view text) {
    for (auto& line : fennow2::Lines())
        if (line.text.find(text) != std::u16string::npos) return true;
    return false;
}
