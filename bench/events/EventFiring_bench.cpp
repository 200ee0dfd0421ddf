// Firing one event to 8 sinks (4 weakly held, 4 plain): the module's producer against
// boost::signals2 with the same sinks and against a plain loop of virtual calls. The sinks'
// handler is compiled apart (TickSink.cpp) and the loop's list is hidden from the optimiser, so
// the loop is the honest floor: eight calls the compiler can neither inline nor fold.
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <boost/signals2.hpp>
#include <memory>
#include <vector>

#include "bench/common/RatioReport.h"
#include "bench/events/TickSink.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"

namespace {

class ITicker : public ILogicObject {
protected:
    ~ITicker() = default;
};

class CTicker : public ILogicObjectImpl<0x9fff, 1, CTicker, IEventProducerImpl<CTicker, ITickEvent, ITicker>> {};

constexpr int kWeak = 4;
constexpr int kPlain = 4;

void Producer(benchmark::State& state) {
    CTicker ticker;
    std::vector<boost::shared_ptr<TickSink>> weak;
    std::vector<std::unique_ptr<TickSink>> plain;
    for (int i = 0; i < kWeak; ++i) {
        weak.push_back(boost::make_shared<TickSink>());
        ticker.AddWeakEventSink(boost::weak_ptr<IEvent>(weak.back()), 0);
    }
    for (int i = 0; i < kPlain; ++i) {
        plain.push_back(std::make_unique<TickSink>());
        ticker.AddEventSink(plain.back().get(), 0);
    }
    uint32_t value = 1;
    for (auto _ : state) {
        ticker.FireEvent(&ITickEvent::OnTick, value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(plain.front()->sum);
}

void Signals2(benchmark::State& state) {
    boost::signals2::signal<void(uint32_t)> signal;
    std::vector<boost::shared_ptr<TickSink>> weak;
    std::vector<std::unique_ptr<TickSink>> plain;
    for (int i = 0; i < kWeak; ++i) {
        weak.push_back(boost::make_shared<TickSink>());
        // Tracked: the slot expires with its sink, as a weakly held sink does.
        signal.connect(boost::signals2::signal<void(uint32_t)>::slot_type(&TickSink::OnTick, weak.back().get(),
                                                                          boost::placeholders::_1)
                           .track(weak.back()));
    }
    for (int i = 0; i < kPlain; ++i) {
        plain.push_back(std::make_unique<TickSink>());
        TickSink* sink = plain.back().get();
        signal.connect([sink](uint32_t v) { sink->OnTick(v); });
    }
    uint32_t value = 1;
    for (auto _ : state) {
        signal(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(plain.front()->sum);
}

void VirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<TickSink>> sinks;
    std::vector<ITickEvent*> list;
    for (int i = 0; i < kWeak + kPlain; ++i) {
        sinks.push_back(std::make_unique<TickSink>());
        list.push_back(sinks.back().get());
    }
    uint32_t value = 1;
    ITickEvent* const* targets = list.data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(targets);  // the compiler may not assume which sinks these are
        for (int i = 0; i < kWeak + kPlain; ++i) targets[i]->OnTick(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front()->sum);
}

}  // namespace

BENCHMARK(Producer)->Name("FireEvent_8_sinks/IEventProducerImpl");
BENCHMARK(Signals2)->Name("FireEvent_8_sinks/boost_signals2");
BENCHMARK(VirtualLoop)->Name("FireEvent_8_sinks/virtual_call_loop");

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, "fire to 8 sinks",
                                {{"FireEvent_8_sinks/IEventProducerImpl", "FireEvent_8_sinks/boost_signals2"},
                                 {"FireEvent_8_sinks/IEventProducerImpl", "FireEvent_8_sinks/virtual_call_loop"}});
}
