/*
 * Tests the event bus: who counts as the same subscriber, which handlers a send reaches, in what
 * order, and what happens when handlers fail, change the bus or are destroyed. Listeners append a
 * line per call to one shared vector, so a single comparison checks both delivery and order. The
 * bus is one shared instance, which is why the first fixture clears it around each test. The last
 * fixture uses a simulated world instead, because there subscriptions must end with the component
 * that owns them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "support/World.h"

using namespace morvane;
using platform::Log;
using platform::LogLevel;

namespace {

class Skill : public EventPayload {
public:
    virtual ~Skill() = default;
    int id = 0;
};
// Derived from Skill, so that one payload can match handlers for both the base and the derived
// class.
class SkillBanish : public Skill {};
// A payload unrelated to Skill, which no Skill handler may receive.
class Block : public EventPayload {};

// Records every call so the tests can read the order.
struct Listener {
    // Not owned. Listeners a and b point to the same vector, which makes the order between them
    // visible.
    std::vector<std::string>* calls;
    std::string name;
    void OnPlain(short type) { calls->push_back(name + ":plain:" + std::to_string(type)); }
    void OnOther(short type) { calls->push_back(name + ":other:" + std::to_string(type)); }
    // The second parameter decides the handler's payload type; the methods with the id alone serve
    // as plain handlers.
    void OnInt(short, int v) { calls->push_back(name + ":int:" + std::to_string(v)); }
    void OnRace(short, eRaceType v) { calls->push_back(name + ":race:" + std::to_string(int(v))); }
    void OnText(short, const std::string& v) { calls->push_back(name + ":text:" + v); }
    void OnSkill(short, Skill& s) { calls->push_back(name + ":skill:" + std::to_string(s.id)); }
    void OnBanish(short, SkillBanish*) { calls->push_back(name + ":banish"); }
    void OnSharedSkill(short, std::shared_ptr<Skill> s) {
        // Writes 1 if the handler's pointer shares ownership with the sender's, and 0 if it is the
        // sole owner.
        calls->push_back(name + ":shared:" + std::to_string(s.use_count() > 1));
    }
    void OnConst(short type) const { calls->push_back(name + ":const:" + std::to_string(type)); }
    void OnThrow(short) { throw std::runtime_error("boom"); }
    void OnThrowTyped(short, int) { throw std::runtime_error("typed boom"); }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops handlers left by earlier tests, whose listeners no longer exist.
        EventDispatcher::Instance().Clear();
        Log::StartCapture();
        Log::SetEcho(false);
    }
    void TearDown() override {
        // Must happen before the fixture's listeners go away, as the bus holds their addresses.
        EventDispatcher::Instance().Clear();
        Log::SetEcho(true);
        Log::StopCapture();
    }
    EventDispatcher& bus = EventDispatcher::Instance();
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
};

TEST_F(EventDispatcherTest, IdentityIsObjectAndMethod) {
    bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a));
    bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a)); // same pair: ignored
    bus.AddEventHandler(1, bind<&Listener::OnOther>(&a)); // another method of the same object
    bus.AddEventHandler(1, bind<&Listener::OnPlain>(&b)); // the same method of another object
    bus.AddEventHandler(2, bind<&Listener::OnPlain>(&a)); // the same pair under another id
    bus.AddEventHandler(2, bind<&Listener::OnConst>(&a));
    // A const pointer to the same object gives the same identity, so this add is ignored and
    // "a:const:2" appears once.
    bus.AddEventHandler(2, bind<&Listener::OnConst>(static_cast<const Listener*>(&a))); // same object
    // Four adds under id 1, of which the repeated one does not count.
    EXPECT_EQ(bus.GetEventHandlerCount(1), 3);
    bus.SendEvent(1);
    bus.SendEvent(2);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:plain:1", "a:other:1", "b:plain:1", "a:plain:2", "a:const:2"}));

    // A newly bound handler is enough to remove the old one, since object and method are compared;
    // callers need not keep the one they added.
    bus.RemoveEventHandler(1, bind<&Listener::OnOther>(&a));
    bus.RemoveEventHandler(1, bind<&Listener::OnOther>(&b)); // absent: nothing
    EXPECT_EQ(bus.GetEventHandlerCount(1), 2);
}

TEST_F(EventDispatcherTest, RemovingTheLastHandlerRemovesTheId) {
    bus.AddEventHandler(eEventType::UPDATE_TURN_COUNT, bind<&Listener::OnInt>(&a));
    bus.RemoveEventHandler(eEventType::UPDATE_TURN_COUNT, bind<&Listener::OnInt>(&a));
    EXPECT_EQ(bus.GetEventHandlerCount(eEventType::UPDATE_TURN_COUNT), 0);
    // Sending to an id without handlers is no error: it just warns, with the numeric value of the
    // id.
    bus.SendEvent(eEventType::UPDATE_TURN_COUNT, 5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "No event handlers found for type: 23"));
}

TEST_F(EventDispatcherTest, PlainAndTypedSendsSkipTheOtherKind) {
    bus.AddEventHandler(5, bind<&Listener::OnPlain>(&a));
    bus.AddEventHandler(5, bind<&Listener::OnInt>(&a));
    // A send without a payload reaches the plain handler, and a send with an int the typed one.
    // The skipped handler causes a warning that names the expected type first and the found type
    // second, with int written as Int32.
    bus.SendEvent(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:plain:5"}));
    EXPECT_TRUE(
        Log::CapturedContains(LogLevel::Warning, "Handler is not of type EventHandler: EventHandler<Int32>"));
    calls.clear();
    bus.SendEvent(5, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:7"}));
    EXPECT_TRUE(
        Log::CapturedContains(LogLevel::Warning, "Handler is not of type EventHandler<Int32>: EventHandler"));
}

TEST_F(EventDispatcherTest, TypedHandlersTakeDerivedClassesButExactValues) {
    bus.AddEventHandler(73, bind<&Listener::OnSkill>(&a));
    bus.AddEventHandler(73, bind<&Listener::OnBanish>(&a));
    bus.AddEventHandler(73, bind<&Listener::OnRace>(&a));
    SkillBanish banish;
    banish.id = 2034;
    // The derived payload reaches the Skill handler by reference and the SkillBanish handler by
    // pointer; the sender's form does not have to match the handler's.
    bus.SendEvent(73, banish);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:skill:2034", "a:banish"}));
    calls.clear();

    Skill plain;
    plain.id = 1;
    bus.SendEvent(73, &plain); // a plain Skill is no SkillBanish
    EXPECT_EQ(calls, (std::vector<std::string>{"a:skill:1"}));
    calls.clear();

    // Elf has the value 101, as the next send records, so the number would fit. Value payloads are
    // matched by exact type, without conversion.
    bus.SendEvent(73, 101); // an int does not reach an enumeration handler
    EXPECT_TRUE(calls.empty());
    bus.SendEvent(73, eRaceType::Elf);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:race:101"}));
    calls.clear();

    Block block;
    bus.SendEvent(73, block);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, TextAndSharedPayloads) {
    bus.AddEventHandler(24, bind<&Listener::OnText>(&a));
    // A string literal arrives at the std::string handler just like a std::string.
    bus.SendEvent(24, "Your turn");
    bus.SendEvent(24, std::string("again"));
    bus.AddEventHandler(73, bind<&Listener::OnSharedSkill>(&a));
    bus.AddEventHandler(73, bind<&Listener::OnSkill>(&b));
    auto skill = std::make_shared<SkillBanish>();
    skill->id = 9;
    // A shared send serves both kinds of handler: a gets a shared_ptr converted to the base class,
    // and b a plain reference to the same object.
    bus.SendEvent(73, skill);
    SkillBanish onStack;
    // The bus cannot make a shared_ptr from an object on the stack, so a is passed over and b
    // records the default id 0.
    bus.SendEvent(73, onStack); // a shared_ptr handler needs a shared send
    EXPECT_EQ(calls, (std::vector<std::string>{"a:text:Your turn", "a:text:again", "a:shared:1", "b:skill:9",
                                               "b:skill:0"}));
}

TEST_F(EventDispatcherTest, AFailingHandlerDoesNotStopTheOthers) {
    bus.AddEventHandler(3, bind<&Listener::OnThrow>(&a));
    bus.AddEventHandler(3, bind<&Listener::OnPlain>(&b));
    bus.SendEvent(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:plain:3"}));
    // The exception stays inside the send, and its text is logged. A plain handler's failure is
    // logged as a warning, a typed handler's below as an error.
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Error invoking event handler: boom"));

    bus.AddEventHandler(4, bind<&Listener::OnThrowTyped>(&a));
    bus.AddEventHandler(4, bind<&Listener::OnInt>(&b));
    bus.SendEvent(4, 1);
    EXPECT_EQ(calls.back(), "b:int:1");
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "Error invoking event handler: typed boom"));
}

// Handlers that change the bus while a send walks it.
struct Mutator {
    EventDispatcher* bus;
    Listener* other;
    std::vector<std::string>* calls;
    void AddNew(short type) {
        calls->push_back("add");
        // Uses the id being sent, so the list changes while the send is still walking it.
        bus->AddEventHandler(type, bind<&Listener::OnOther>(other));
    }
    void AddDuplicate(short type) {
        calls->push_back("dup");
        // Already subscribed, so the list stays as it is; the remove below finds nothing either.
        bus->AddEventHandler(type, bind<&Mutator::AddDuplicate>(this));
        bus->RemoveEventHandler(type, bind<&Listener::OnInt>(other)); // absent
    }
    void RemoveSelf(short type) {
        calls->push_back("remove");
        bus->RemoveEventHandler(type, bind<&Mutator::RemoveSelf>(this));
    }
    void ClearAll(short) {
        calls->push_back("clear");
        bus->Clear();
    }
    void SendNested(short type) {
        calls->push_back("nested");
        // Id 10 alone sends on, to 11; other ids are just recorded.
        if (type == 10)
            bus->SendEvent(11);
    }
};

TEST_F(EventDispatcherTest, ChangesDuringASend) {
    Mutator m{&bus, &b, &calls};
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing and get the bus and both
        // listeners as arguments.
        void (*subscribe)(EventDispatcher&, Mutator&, Listener&);
        bool throws;
        std::vector<std::string> calls;
    };
    const Case kCases[] = {
        {"adding a new handler ends the send at the sender",
         [](EventDispatcher& bus, Mutator& m, Listener& a) {
             // The changing handler comes first: "add" is recorded, then the send throws before a
             // is called.
             bus.AddEventHandler(1, bind<&Mutator::AddNew>(&m));
             bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a));
         },
         true,
         {"add"}},
        {"removing a present handler, even the last one, ends the send",
         [](EventDispatcher& bus, Mutator& m, Listener& a) {
             bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a));
             // The changing handler comes last, so nobody is left to call, yet the send still
             // throws.
             bus.AddEventHandler(1, bind<&Mutator::RemoveSelf>(&m));
         },
         true,
         {"a:plain:1", "remove"}},
        {"a duplicate add and an absent remove change nothing",
         [](EventDispatcher& bus, Mutator& m, Listener& a) {
             bus.AddEventHandler(1, bind<&Mutator::AddDuplicate>(&m));
             bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a));
         },
         false,
         {"dup", "a:plain:1"}},
        {"Clear detaches: the running send finishes its list",
         [](EventDispatcher& bus, Mutator& m, Listener& a) {
             // Clear does not touch the list being walked, so a is still called after it and
             // nothing throws.
             bus.AddEventHandler(1, bind<&Mutator::ClearAll>(&m));
             bus.AddEventHandler(1, bind<&Listener::OnPlain>(&a));
         },
         false,
         {"clear", "a:plain:1"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share id 1, and handlers left by the case before would join the next one.
        bus.Clear();
        calls.clear();
        c.subscribe(bus, m, a);
        if (c.throws)
            EXPECT_THROW(bus.SendEvent(1), InvalidOperationError);
        else
            EXPECT_NO_THROW(bus.SendEvent(1));
        // Checked after a throw as well, to show which handlers ran before the send broke off.
        EXPECT_EQ(calls, c.calls);
    }
    // After Clear the id is gone for later sends.
    calls.clear();
    bus.SendEvent(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, NestedSendsRunToCompletionInside) {
    Mutator m{&bus, &b, &calls};
    bus.AddEventHandler(10, bind<&Mutator::SendNested>(&m));
    bus.AddEventHandler(10, bind<&Listener::OnPlain>(&a));
    bus.AddEventHandler(11, bind<&Listener::OnPlain>(&b));
    bus.SendEvent(10);
    // The inner send for 11 finishes before the outer one goes on to its second handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "b:plain:11", "a:plain:10"}));
}

TEST_F(EventDispatcherTest, KeyedLambdasAndRemovingAWholeId) {
    static const char tag = 0;
    int hits = 0;
    // A lambda has no object and method to compare, so this pair of addresses stands for its
    // identity. The tag is static to give a fixed address; its value is not used.
    auto handler = EventHandler<int>::Keyed(this, &tag, [&](short, int v) { hits += v; });
    bus.AddEventHandler(30, handler);
    // Same pair, different code: ignored as a duplicate. Were it added, hits would be 102 instead
    // of 2.
    bus.AddEventHandler(30, EventHandler<int>::Keyed(this, &tag, [&](short, int) { hits += 100; }));
    bus.AddEventHandler(30, bind<&Listener::OnPlain>(&a));
    bus.SendEvent(30, 2);
    EXPECT_EQ(hits, 2);
    // Without a handler argument the whole id goes, keyed and bound handlers alike.
    bus.RemoveEventHandler(30);
    EXPECT_EQ(bus.GetEventHandlerCount(30), 0);
}
} // namespace

namespace {

// A component whose every instance lives at one address, so a new one reuses the last one's.
struct Subscriber : platform::Component {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    // Binds this, whose address is the same for each instance, so the address alone cannot tell an
    // old subscriber from a new one.
    void Subscribe() { EventDispatcher::Instance().AddEventHandler(70, bind<&Subscriber::OnPing>(this)); }
    void OnPing(short) { calls->push_back(name); }

    static void* operator new(size_t size) {
        // The buffer is fixed, so a component that outgrows 512 bytes must fail here.
        EXPECT_LE(size, sizeof(storage));
        // Hands out the same memory each time. Two instances must therefore never be alive
        // together.
        return storage;
    }
    // Nothing to release: the storage is static and waits for the next instance.
    static void operator delete(void*) {}
    alignas(std::max_align_t) static unsigned char storage[512];
};
alignas(std::max_align_t) unsigned char Subscriber::storage[512];

// An ordinarily allocated subscriber that stays alive, so that id 70 keeps a handler and the order
// of a later newcomer shows.
struct Other : platform::Component {
    std::vector<std::string>* calls = nullptr;
    void OnPing(short) { calls->push_back("other"); }
};

class BusLifetimeTest : public morvane::test::World {
protected:
    EventDispatcher& bus = EventDispatcher::Instance();
    std::vector<std::string> calls;
    // The previous subscriber must be fully destroyed before this is called again, since the new
    // one is built in its memory.
    Subscriber& makeSubscriber(const std::string& name) {
        auto& s = platform::Object::CreateWith<Subscriber>(name);
        s.calls = &calls;
        s.name = name;
        s.Subscribe();
        return s;
    }
};

} // namespace

// A destroyed component's subscriptions end with it, and a new one at its address is a new
// subscriber that joins at the end.
TEST_F(BusLifetimeTest, SubscriptionsEndWithTheirComponentAndSurviveAddressReuse) {
    Subscriber& first = makeSubscriber("first");
    auto& other = platform::Object::CreateWith<Other>("Other");
    other.calls = &calls;
    bus.AddEventHandler(70, bind<&Other::OnPing>(&other));
    step();
    first.object().destroy();
    // Lets the destruction finish. No RemoveEventHandler is called, so the count of 1 below shows
    // that the subscription ended with its component.
    step();
    EXPECT_EQ(bus.GetEventHandlerCount(70), 1);
    bus.SendEvent(70);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));

    Subscriber& second = makeSubscriber("second");
    // After the destruction the old reference serves just for its address. This check proves that
    // the reuse really happened, without which the rest would show little.
    EXPECT_EQ(static_cast<void*>(&second), static_cast<void*>(&first)); // the same address
    EXPECT_EQ(bus.GetEventHandlerCount(70), 2);
    calls.clear();
    bus.SendEvent(70);
    // The second subscriber follows "other" although the first stood before it: the old place in
    // the list is not inherited.
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "second"}));
    // Removal by object and method finds the new subscription at the reused address.
    bus.RemoveEventHandler(70, bind<&Subscriber::OnPing>(&second));
    EXPECT_EQ(bus.GetEventHandlerCount(70), 1);
}
