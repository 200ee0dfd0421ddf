#pragma once
// The sinks a window has on its layout controls, kept so that they all come off in one step. A
// control is subscribed once per sink however often the window is built, plainly or weakly.
// Declare the holder after whatever keeps the controls alive (the root view, a list's view), so
// that its removal still finds them.
//
//   ControlSinks m_controlSinks;
//   m_controlSinks.Add(view->FindControl(u"TextBtn_OK"), &m_buttonSink);
//   m_controlSinks.AddWeak(link, m_linkSink.WeakRef());
//   m_controlSinks.Add(boost::shared_ptr<KIV::IControl>(cell, face), &m_imageSink);  // keeps the cell
//   ...
//   m_controlSinks.Reset();   // or leave it to the destructor
#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <utility>
#include <vector>

#include "platform/sdk/IEvent.h"
#include "platform/sdk/KIVControl.h"

class ControlSinks {
public:
    ControlSinks() = default;
    ControlSinks(const ControlSinks&) = delete;
    ControlSinks& operator=(const ControlSinks&) = delete;
    ~ControlSinks() { Reset(); }

    // False for a null control or sink. The control is asked again each time, so a control that
    // lost its sinks behind the holder's back (a rebuilt cell) has it again.
    bool Add(KIV::IControl* control, IEvent* sink) { return Add(control, sink, {}); }
    // Holds a reference to the control (or to what keeps it, through an aliasing reference) until
    // its sink comes off: for controls whose owner may drop them meanwhile, as a list its cells.
    bool Add(const boost::shared_ptr<KIV::IControl>& control, IEvent* sink) {
        return Add(control.get(), sink, control);
    }
    bool AddWeak(KIV::IControl* control, boost::weak_ptr<IEvent> sink) { return AddWeak(control, sink, {}); }
    bool AddWeak(const boost::shared_ptr<KIV::IControl>& control, boost::weak_ptr<IEvent> sink) {
        return AddWeak(control.get(), sink, control);
    }
    bool Has(KIV::IControl* control, IEvent* sink) const {
        return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.Is(control, sink); });
    }
    // Takes one sink off one control before the others.
    void Remove(KIV::IControl* control, IEvent* sink) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.Is(control, sink); });
        if (it == m_entries.end()) return;
        Entry entry = std::move(*it);
        m_entries.erase(it);
        Take(entry);
    }
    // In the order the sinks were added; a handler that adds sinks meanwhile keeps them.
    void Reset() {
        std::vector<Entry> entries;
        entries.swap(m_entries);
        for (Entry& e : entries) Take(e);
    }
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        KIV::IControl* control;
        IEvent* sink;
        boost::weak_ptr<IEvent> weakSink;
        bool weak;
        boost::shared_ptr<KIV::IControl> kept;  // empty unless the holder keeps the control
        bool Is(KIV::IControl* c, IEvent* s) const { return control == c && sink == s; }
    };

    bool Add(KIV::IControl* control, IEvent* sink, const boost::shared_ptr<KIV::IControl>& kept) {
        if (!control || !sink) return false;
        if (!Has(control, sink)) m_entries.push_back({control, sink, {}, false, kept});
        control->AddEventSink(sink, 0);
        return true;
    }
    bool AddWeak(KIV::IControl* control, boost::weak_ptr<IEvent> sink, const boost::shared_ptr<KIV::IControl>& kept) {
        boost::shared_ptr<IEvent> strong = sink.lock();
        if (!control || !strong) return false;
        if (!Has(control, strong.get())) m_entries.push_back({control, strong.get(), sink, true, kept});
        control->AddWeakEventSink(sink, 0);
        return true;
    }
    // A weak sink that is gone already is left to the control, which drops it at its next event.
    static void Take(Entry& e) {
        if (!e.weak)
            e.control->RemoveEventSink(e.sink);
        else if (!e.weakSink.expired())
            e.control->RemoveWeakEventSink(e.weakSink);
    }

    std::vector<Entry> m_entries;
};
