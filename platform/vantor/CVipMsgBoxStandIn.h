#pragma once
// Stand-in of Vantor.dll's VIP message box (class 0x1000006): nothing is drawn. Every box records
// its setup and shows; a modal show answers at once with the answer queued by the test (default:
// closed without a button) and tells the sinks it closed. A modeless box stays open until a test
// (or the hall program) presses its action button or closes it.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lumora/StandInProducer.h"
#include "platform/sdk/IVipMsgBox.h"

namespace vantor {

struct VipMsgBoxRecord {
    VipMsgBoxSetup setup;
    bool setUp = false;
    int32_t modal = -1;   // -1 while not shown
    int32_t result = -1;  // the answer of a modal show
    uint32_t actionKind = 0, actionValue = 0, actionUin = 0;
};

namespace detail {
struct VipMsgBoxState {
    std::vector<VipMsgBoxRecord> boxes;
    std::vector<IVipMsgBox*> open;  // modeless boxes shown and not closed, by record index below
    std::vector<size_t> openIndex;
    std::deque<int32_t> answers;
    size_t live = 0;
};
inline VipMsgBoxState& VipBoxes() {
    static VipMsgBoxState state;
    return state;
}
}  // namespace detail

// Every box shown or set up since the last ClearVipMsgBoxes, oldest first.
inline const std::vector<VipMsgBoxRecord>& VipMsgBoxes() { return detail::VipBoxes().boxes; }
inline void ClearVipMsgBoxes() {
    detail::VipBoxes().boxes.clear();
    detail::VipBoxes().answers.clear();
    detail::VipBoxes().open.clear();
    detail::VipBoxes().openIndex.clear();
}
// The answers of the next modal shows, in order.
inline void QueueVipMsgBoxAnswer(int32_t answer) { detail::VipBoxes().answers.push_back(answer); }
inline size_t LiveVipMsgBoxCount() { return detail::VipBoxes().live; }

class CVipMsgBoxStandIn final : public lumora::TProducerPart<IVipMsgBox> {
public:
    CVipMsgBoxStandIn() { ++detail::VipBoxes().live; }
    ~CVipMsgBoxStandIn() {
        --detail::VipBoxes().live;
        Forget();
    }

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kVipMsgBoxClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t Setup(const VipMsgBoxSetup& setup) override {
        Record().setup = setup;
        Record().setUp = true;
        return setup.layoutPath.empty() ? 0 : 1;
    }
    void SetActionData(uint32_t kind, uint32_t value, uint32_t uin) override {
        Record().actionKind = kind;
        Record().actionValue = value;
        Record().actionUin = uin;
    }
    int32_t Show(int32_t modal) override {
        VipMsgBoxRecord& record = Record();
        record.modal = modal;
        if (!modal) {
            Forget();
            detail::VipBoxes().open.push_back(this);
            detail::VipBoxes().openIndex.push_back(static_cast<size_t>(m_index));
            return 1;
        }
        auto& answers = detail::VipBoxes().answers;
        const int32_t answer = answers.empty() ? kVipMsgBoxClosed : answers.front();
        if (!answers.empty()) answers.pop_front();
        record.result = answer;
        m_producer.Fire(&IVipMsgBoxEvent::OnVipMsgBoxClosed, static_cast<IVipMsgBox*>(this));
        return answer;
    }

    // The player presses the action button: the sinks get the box's action data.
    void Act() {
        const VipMsgBoxRecord& record = Record();
        const VipBoxAction action{record.actionKind, record.actionValue, record.actionUin};
        m_producer.Fire(&IVipMsgBoxEvent::OnVipMsgBoxAction, static_cast<IVipMsgBox*>(this), &action);
    }
    // The box closes: it is no longer open, and the sinks hear it.
    void Close() {
        Forget();
        m_producer.Fire(&IVipMsgBoxEvent::OnVipMsgBoxClosed, static_cast<IVipMsgBox*>(this));
    }

private:
    void Forget() {
        auto& state = detail::VipBoxes();
        for (size_t i = 0; i < state.open.size(); ++i)
            if (state.open[i] == this) {
                state.open.erase(state.open.begin() + static_cast<std::ptrdiff_t>(i));
                state.openIndex.erase(state.openIndex.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    VipMsgBoxRecord& Record() {
        auto& boxes = detail::VipBoxes().boxes;
        if (m_index < 0 || static_cast<size_t>(m_index) >= boxes.size()) {
            boxes.emplace_back();
            m_index = static_cast<int>(boxes.size()) - 1;
        }
        return boxes[static_cast<size_t>(m_index)];
    }

    int m_index = -1;
};

// The open modeless box of a record (an index into VipMsgBoxes()), or null.
inline CVipMsgBoxStandIn* OpenVipMsgBox(size_t recordIndex) {
    auto& state = detail::VipBoxes();
    for (size_t i = 0; i < state.open.size(); ++i)
        if (state.openIndex[i] == recordIndex) return static_cast<CVipMsgBoxStandIn*>(state.open[i]);
    return nullptr;
}
inline size_t OpenVipMsgBoxCount() { return detail::VipBoxes().open.size(); }
// Presses the action button of, or closes, the open box of a record; false when it is not open.
inline bool ActOnVipMsgBox(size_t recordIndex) {
    CVipMsgBoxStandIn* box = OpenVipMsgBox(recordIndex);
    if (box) box->Act();
    return box != nullptr;
}
inline bool CloseVipMsgBox(size_t recordIndex) {
    CVipMsgBoxStandIn* box = OpenVipMsgBox(recordIndex);
    if (box) box->Close();
    return box != nullptr;
}

// Registers the class under "Vantor.dll" in the Kelmar2 catalogue, or removes it.
inline void InstallVipMsgBox() {
    kelmar2::RegisterClass(u"Vantor.dll", kVipMsgBoxClassId,
                           [](IObject*) -> IObject* { return static_cast<IObject*>(new CVipMsgBoxStandIn); });
}
inline void UninstallVipMsgBox() { kelmar2::UnregisterClass(u"Vantor.dll", kVipMsgBoxClassId); }

}  // namespace vantor
