// Input: the answer's bytes, in an exact-size block. The reader takes the 16-byte answer from a
// block that holds it and refuses a shorter one; the stand-in handler hands its sinks exactly what
// the reader took, at the next pump, and nothing for bytes the reader refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/tessaly2/Clock.h"
#include "platform/wendrop/MissionFeedHandlers.h"
#include "platform/wendrop/Wendrop.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Sink final : IRequestConfirmAddFeedProtocolHandlerEvent {
    int32_t IsValid() override { return 1; }
    void OnRequestTimeout(uint32_t) override {}
    void OnConfirmAddFeedResult(const void* answer) override {
        Check(answer != nullptr);
        const auto* bytes = static_cast<const uint8_t*>(answer);
        answers.emplace_back(bytes, bytes + ConfirmAddFeedAnswer::kSize);
    }
    std::vector<std::vector<uint8_t>> answers;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<uint8_t[]> block(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(block.get(), data, size);
    const uint8_t* bytes = size ? block.get() : nullptr;
    const auto read = wendrop::ReadConfirmAddFeedAnswer(bytes, size);
    Check(read.has_value() == (size >= ConfirmAddFeedAnswer::kSize));
    if (read) Check(std::memcmp(read->data(), bytes, ConfirmAddFeedAnswer::kSize) == 0);

    // One handler for the whole run: the raw delivery is what is fuzzed, not the making of handlers.
    static tessaly2::ScopedManualClock clock;
    static Sink sink;
    static wendrop::CRequestConfirmAddFeedHandler* handler = [] {
        wendrop::RegisterMissionFeedHandlers();
        IObject* object = wendrop::GetProtocolHandlerFactory()->CreateProtocolHandler(
            nullptr, wendrop::kWendropModule, kRequestConfirmAddFeedHandlerClassId);
        auto* made = dynamic_cast<wendrop::CRequestConfirmAddFeedHandler*>(object);
        Check(made != nullptr);
        made->AddEventSink(&sink, 0);
        return made;
    }();
    sink.answers.clear();
    (void)handler->AnswerBytesAfter(0, std::vector<uint8_t>(data, data + size));  // raw, as the scenario gives it
    clock->Advance(0);
    Check(sink.answers.size() == (read ? 1u : 0u));
    if (read) Check(std::memcmp(sink.answers[0].data(), read->data(), ConfirmAddFeedAnswer::kSize) == 0);
    (void)wendrop::TakeDiagnostics();
    return 0;
}
