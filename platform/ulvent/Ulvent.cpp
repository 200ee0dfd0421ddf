/*
 * Stands in for the family-info protocol handler and builds the item bytes its answers carry. Send
 * records a request through the base class, SentRequests turns those records back into typed
 * requests, and DeliverAnswer queues an answer for the event sink. The encoders below are
 * independent of the handler: they write an item into a Writer and return its bytes, which a test
 * can pass to DeliverAnswer.
 */
#include "platform/ulvent/Ulvent.h"

#include <cstring>
#include <memory>

#include "platform/tessaly2/CEncodeHelper.h"
#include "platform/wendrop/Wendrop.h"

namespace ulvent {

CFamilyProtocolHandler::CFamilyProtocolHandler()
    : TStandInProtocolHandler(kFamilyProtocolHandlerClassId, 0, kModuleName) {}

bool CFamilyProtocolHandler::Initialize() {
    ++m_initializeCount;
    return m_initializeAnswer;
}

// The tag is stored as the first recorded argument, which is where SentRequests looks for it. A
// null request is diagnosed and leaves no record.
bool CFamilyProtocolHandler::Send(uint32_t tag, const FamilyInfoRequest* request) {
    if (!request) {
        wendrop::Diagnose("FamilyProtocolHandler::Send: null request");
        return false;
    }
    // No time-out of its own: the family client keeps its own fetch timer.
    Record("Send", request->data(), request->size(), 0, {tag});
    return true;
}

std::vector<CFamilyProtocolHandler::SentRequest> CFamilyProtocolHandler::SentRequests() const {
    std::vector<SentRequest> sent;
    for (const wendrop::RecordedRequest& recorded : Requests()) {
        // A record without arguments gets tag 0, and the request starts out value-initialised.
        SentRequest entry{recorded.arguments.empty() ? 0u : static_cast<uint32_t>(recorded.arguments[0]), {}};
        // Bytes are copied when the sizes match exactly; otherwise the entry stays in the list
        // with its initial request, so positions still match the recorded requests.
        if (recorded.bytes.size() == entry.request.size())
            std::memcpy(entry.request.data(), recorded.bytes.data(), entry.request.size());
        sent.push_back(entry);
    }
    return sent;
}

void CFamilyProtocolHandler::DeliverAnswer(uint32_t tag, std::vector<std::vector<uint8_t>> items) {
    // The callback runs after this method has returned, so it shares ownership of the items.
    // Copies of the callback then point at the same buffers.
    auto kept = std::make_shared<std::vector<std::vector<uint8_t>>>(std::move(items));
    Answer([tag, kept](IFamilyProtocolHandlerEvent& sink) {
        auto answer = std::make_unique<FamilyInfoAnswer>();
        // Items beyond kItemCapacity are dropped, so the loop stays inside the answer's array.
        const size_t count = kept->size() < static_cast<size_t>(FamilyInfoAnswer::kItemCapacity)
                                 ? kept->size()
                                 : static_cast<size_t>(FamilyInfoAnswer::kItemCapacity);
        answer->itemCount = static_cast<int16_t>(count);
        for (size_t i = 0; i < count; ++i) {
            answer->items[i].length = static_cast<uint32_t>((*kept)[i].size());
            // The answer borrows these bytes from kept, and the answer itself is freed when the
            // callback ends. A sink that needs the data later must copy it.
            answer->items[i].bytes = (*kept)[i].data();
        }
        sink.OnGotFamilyInfo(tag, answer.get());
    });
}

void RegisterClasses() {
    wendrop::RegisterHandlerClass(kModuleName, kFamilyProtocolHandlerClassId,
                                  wendrop::MakeHandler<CFamilyProtocolHandler>);
}

void UnregisterClasses() { wendrop::UnregisterHandlerClass(kModuleName, kFamilyProtocolHandlerClassId); }

namespace {
// Grows the buffer as needed; the encoder refuses writes past its capacity.
class Writer {
public:
    // The encoder is attached to the vector's own storage of 65536 bytes, so m_buffer must not be
    // resized or reallocated while attached.
    Writer() : m_buffer(65536) { m_encoder.Attach(m_buffer.data(), static_cast<uint32_t>(m_buffer.size())); }
    ~Writer() { m_encoder.Detach(); }
    void U8(uint8_t v) { m_encoder.WriteU8(v); }
    void U16(uint16_t v) { m_encoder.WriteU16(v); }
    void U32(uint32_t v) { m_encoder.WriteU32(v); }
    void Text(const std::u16string& text) { m_encoder.WriteText(text.c_str()); }
    // Copies the written prefix alone, leaving out the unused rest of the buffer.
    std::vector<uint8_t> Bytes() {
        return std::vector<uint8_t>(m_buffer.begin(), m_buffer.begin() + m_encoder.GetWritten());
    }

private:
    std::vector<uint8_t> m_buffer;
    tessaly2::CEncodeHelper m_encoder;
};

// The field widths are 2, 2, 4, 1, 1, 2 and 2 bytes, 14 in total; only the type is non-zero when
// the caller passes one.
void Head(Writer& w, uint16_t type) {
    w.U16(type);
    w.U16(0);
    w.U32(0);
    w.U8(0);
    w.U8(0);
    w.U16(0);
    w.U16(0);
}
}  // namespace

std::vector<uint8_t> EncodeItemHead(uint16_t type) {
    Writer w;
    Head(w, type);
    return w.Bytes();
}

std::vector<uint8_t> EncodeNameItem(const NameItem& item) {
    Writer w;
    Head(w, kNameItemType);
    w.U32(item.familyId);
    w.U32(item.wire2);
    w.U32(item.wire3);
    w.U32(item.wire4);
    w.Text(item.name);
    w.Text(item.secondText);
    // Without the tail the item simply ends after the second text; no marker is written in its
    // place.
    if (item.withTail) {
        w.U16(item.optional16);
        w.U32(item.optional32);
        w.U16(item.tribeFlag);
        w.U32(item.fund);
    }
    return w.Bytes();
}

// The count is written unchecked: two entries with a count of 3 give an item that announces an
// entry it does not contain.
std::vector<uint8_t> EncodePositionItem(const std::vector<PositionEntry>& entries, uint32_t count) {
    Writer w;
    Head(w, kPositionItemType);
    w.U32(count);
    for (const PositionEntry& entry : entries) {
        w.U32(entry.id);
        w.U16(entry.value);
        w.Text(entry.name);
    }
    return w.Bytes();
}

std::vector<uint8_t> EncodePositionItem(const std::vector<PositionEntry>& entries) {
    return EncodePositionItem(entries, static_cast<uint32_t>(entries.size()));
}

}  // namespace ulvent
