#pragma once
// The shared base of a journaling fake of a module object that a social object creates by class
// id: the test owns the fake, registers Create() as the class's maker, scripts the answer of its
// Initialize (or refuses its creation) and reads the journal. Release only notes the release, so
// a fake released after a failed Initialize can be created again.
//
//   class FakeQuickGameQuery final : public socialtesting::TJournalingFake<IQuickGameQuery, 0x9092> {
//   public:
//       using TJournalingFake::TJournalingFake;
//       bool Initialize(IQuilletProtocolHandlerHost*) override { return Initialized(); }
//       void Finalize() override { Note("Finalize"); }
//       ...
//   };
//   FakeQuickGameQuery quick{journal, "QuickGameQuery"};
//   RegisterModuleClass(0x9092, [&] { return quick.Create(); });
//   quick.initializeAnswer = false;
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/testkit/FakeObject.h"
#include "social/testing/CallJournal.h"

namespace socialtesting {

// Producer = true when the interface's objects fire events (the producer operations go to
// `producer`, as in testkit::FakeProducerObject).
template <class I, uint32_t ClassId, bool Producer = false>
class TJournalingFake
    : public std::conditional_t<Producer, testkit::FakeProducerObject<I, ClassId>, testkit::FakeObject<I, ClassId>> {
public:
    TJournalingFake(CallJournal& journal, std::string name) : m_journal(&journal), m_name(std::move(name)) {}

    // The maker to register for ClassId: null (nothing journaled) while creation is refused.
    IObject* Create() {
        if (refuseCreation) return nullptr;
        ++created;
        m_journal->Add("create " + m_name);
        return this;
    }
    void Release() override {
        ++released;
        Note("release");
    }
    virtual int32_t OnRegister() { return 1; }  // overrides the register hook where the interface has one

    const std::string& Name() const { return m_name; }
    bool Live() const { return created > released; }

    bool initializeAnswer = true;
    bool refuseCreation = false;
    int created = 0;
    int released = 0;
    int initializeCalls = 0;

protected:
    // Notes the call and answers the scripted answer.
    bool Initialized() {
        ++initializeCalls;
        Note("Initialize");
        return initializeAnswer;
    }
    void Note(const std::string& what) { m_journal->Add(m_name + "." + what); }

private:
    CallJournal* m_journal;
    std::string m_name;
};

}  // namespace socialtesting
