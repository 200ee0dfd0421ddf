#pragma once
// What the tour's steps share (lumora-host and the steps' tests). A step keeps its lines and hands
// each on at once to the tour's printer, so the tour reads in the order things happen, under the
// heading of the step that is playing; the pump moves the hall's clock.
//
//   class ChatRun : public tour::Step {
//   public:
//       ChatRun() : Step("temporary chat") {}
//       void Opened() { Note("the messenger opens a chat window"); }
//       void Missing() { CouldNotRun("no chat reply in Scenario\\OwnPlayer.txt"); }
//   };
//   tour::Tour tour(printLine);        // lumora-host: prints; a test may keep the lines instead
//   tour.Begin("chats and quick games");
//   chat.Opened();                     // "temporary chat: the messenger opens a chat window"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/ILogicObject.h"
#include "platform/sdk/IObject.h"

namespace tour {

// Pumps the thread for up to `milliseconds`, or until `done` answers true.
using Pump = std::function<void(uint32_t milliseconds, const std::function<bool()>& done)>;

// The hall's pump on whatever clock is installed: runs what is due, and moves a manual clock to the
// next due time (or sleeps on the real one) until `done` or the time is up.
void RunFor(uint32_t milliseconds, const std::function<bool()>& done);

// The tour in progress: its headings, where the lines go, and the steps that could not run. One at
// a time; while none is there, steps only keep their lines.
class Tour {
public:
    using Printer = std::function<void(const std::string& text)>;
    explicit Tour(Printer printer, bool verbose = false);
    ~Tour();
    Tour(const Tour&) = delete;
    Tour& operator=(const Tour&) = delete;

    // The tour now running, or null.
    static Tour* Current();

    // Starts the next step: prints its heading.
    void Begin(const std::string& heading);
    // A line of the tour itself, under the current heading.
    void Say(const std::string& line);
    // The current step could not run, and why (the file that was missing): said at once, and
    // again in the summary.
    void CouldNotRun(const std::string& why);
    bool Verbose() const { return m_verbose; }
    // The own player's UIN once known, so lines can mark it.
    void SetOwnUin(uint32_t uin) { m_ownUin = uin; }
    uint32_t OwnUin() const { return m_ownUin; }

    size_t StepsPlayed() const { return m_headings.size() - m_failedSteps; }
    // "heading: why", one per step that could not run.
    const std::vector<std::string>& Problems() const { return m_problems; }
    void Print(const std::string& text) const { m_printer(text); }

private:
    Printer m_printer;
    bool m_verbose;
    std::vector<std::string> m_headings;
    std::vector<std::string> m_problems;
    size_t m_failedSteps = 0;
    bool m_currentFailed = false;
    uint32_t m_ownUin = 0;
    Tour* m_previous;
};

// The lines of a state block (one field a line) that were not in the block before, or
// "  (nothing changed)".
std::string ChangedLines(const std::string& before, const std::string& now);

// A player as a line names him: "10001 (you)" for the own player.
std::string Player(uint32_t uin);

// A step of the tour: its lines start with its label ("temporary chat: ...").
class Step {
public:
    explicit Step(std::string label) : m_label(std::move(label)) {}
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // Every line this step told, verbose ones included (UTF-8).
    const std::string& Transcript() const { return m_transcript; }
    // One line (or a block whose first line carries the label), printed at once.
    void Note(const std::string& line);
    // A line only `--verbose` prints: ids, masks, control names, record words.
    void Detail(const std::string& line);
    // The step could not run (see Tour::CouldNotRun); noted as a line as well.
    void CouldNotRun(const std::string& why);
    static bool Verbose();

private:
    std::string m_label;
    std::string m_transcript;
};

// A logic object the module handed out, as its interface T; null for null or another class. The
// object part is the first part of each of the module's logic-object interfaces, and the module's
// types are not the program's to cast to dynamically.
template <class T>
T* ModuleInterface(IObject* object, uint32_t classId) {
    return object && object->GetClassID() == classId ? static_cast<T*>(static_cast<ILogicObject*>(object)) : nullptr;
}

}  // namespace tour
