#pragma once
// The sinks a window has on its layout controls, kept so that they all come off in one step. A
// control is subscribed once per sink however often the window is built, plainly or weakly.
//
//   detail::ControlSinks sinks;
//   sinks.Add(view->FindControl(u"TextBtn_OK"), &m_buttonSink);
//   sinks.AddWeak(link, m_linkSink.WeakRef());
//   ...
//   sinks.Reset();   // or leave it to the destructor
#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <vector>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/KIVControl.h"

namespace detail {

class ControlSinks {
public:
    ControlSinks() = default;
    ControlSinks(const ControlSinks&) = delete;
    ControlSinks& operator=(const ControlSinks&) = delete;
    ~ControlSinks() { Reset(); }

    // False for a null control or sink.
    bool Add(KIV::IControl* control, IEvent* sink) {
        if (!control || !sink) return false;
        if (!Has(control, sink)) m_entries.push_back({control, sink, {}});
        control->AddEventSink(sink, 0);
        return true;
    }
    bool AddWeak(KIV::IControl* control, boost::weak_ptr<IEvent> sink) {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!control || !strong) return false;
        if (!Has(control, strong.get())) m_entries.push_back({control, strong.get(), sink});
        control->AddWeakEventSink(sink, 0);
        return true;
    }
    bool Has(KIV::IControl* control, IEvent* sink) const {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.control == control && e.sink == sink; });
    }
    void Reset() {
        std::vector<Entry> entries;
        entries.swap(m_entries);
        for (Entry& e : entries) {
            if (e.weak.lock())
                e.control->RemoveWeakEventSink(e.weak);
            else
                e.control->RemoveEventSink(e.sink);
        }
    }
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        KIV::IControl* control;
        IEvent* sink;
        boost::weak_ptr<IEvent> weak;  // empty for a plain sink
    };
    std::vector<Entry> m_entries;
};

}  // namespace detail
