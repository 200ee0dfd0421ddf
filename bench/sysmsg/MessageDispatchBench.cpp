// One pre-built batch of the system messages the manager dispatches at once (types 1, 2 and 15 to
// 22; 3 and 4 are postponed and not measured here) offered to 16 controls: through the manager's
// ReceiveMessage, duplicate check and dispatch walk included, against a plain loop of virtual calls
// over the same controls. The controls' handler is compiled apart (CountingControl.cpp) and the
// loop's list is hidden from the optimiser, so the loop is the honest floor. The manager's log
// lines stay below the logger's level, which costs them no formatting.
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/common/RatioReport.h"
#include "bench/sysmsg/CountingControl.h"
#include "sysmsg/manager/CSystemMessageManager.h"

namespace {

constexpr int kControls = 16;

std::vector<SystemMessageInfo> Batch() {
    std::vector<SystemMessageInfo> batch;
    uint32_t id = 1;
    for (uint32_t type : {1u, 2u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u}) {
        SystemMessageInfo message;
        message.nInfoID = id++;
        message.nType = type;
        SystemMessageInfo::CopyText(message.szContent, u"a message of the batch");
        batch.push_back(message);
    }
    return batch;
}

std::vector<CountingControl> Controls() {
    std::vector<CountingControl> controls(kControls);
    for (int i = 0; i < kControls; ++i) controls[static_cast<size_t>(i)].type = static_cast<uint32_t>(15 + i % 8);
    return controls;
}

void ManagerDispatch(benchmark::State& state) {
    const std::vector<SystemMessageInfo> batch = Batch();
    std::vector<CountingControl> controls = Controls();
    CSystemMessageManager manager;
    for (CountingControl& control : controls) manager.AddController(&control);
    for (auto _ : state) {
        for (const SystemMessageInfo& message : batch) manager.ReceiveMessage(&message);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
    benchmark::DoNotOptimize(controls.front().offered);
}

void VirtualLoop(benchmark::State& state) {
    const std::vector<SystemMessageInfo> batch = Batch();
    std::vector<CountingControl> controls = Controls();
    std::vector<ISystemMessageController*> list;
    for (CountingControl& control : controls) list.push_back(&control);
    ISystemMessageController* const* targets = list.data();
    for (auto _ : state) {
        for (const SystemMessageInfo& message : batch) {
            benchmark::DoNotOptimize(targets);  // the compiler may not assume which controls these are
            for (int i = 0; i < kControls; ++i) targets[i]->OnSystemMessage(&message);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(batch.size()));
    benchmark::DoNotOptimize(controls.front().offered);
}

}  // namespace

BENCHMARK(ManagerDispatch)->Name("ManagerDispatch");
BENCHMARK(VirtualLoop)->Name("VirtualLoop");

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, "system message to 16 controls", {{"ManagerDispatch", "VirtualLoop"}});
}
