/*
 * Drives CSNSWebGameNoticeHandler end to end: a notice record is built byte by byte, pushed in at
 * the network side, and the system message that comes out is compared field by field. Tlv builds
 * the payload and Notice wraps it in a record. The fixture's Push, Shown and CountShown send the
 * record and collect what the recording message manager received. The handler depends on the
 * social root, its dispatcher and the player's Config.ini, so SetUp puts these in place in a fixed
 * order and TearDown takes them down in reverse.
 */
#include "social/notice/CSNSWebGameNoticeHandler.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ownplayer/manager/testing/MockIdentoManager.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/kernel32/CodePage.h"
#include "platform/tessaly2/Tessaly2.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/HallTest.h"
#include "platform/testkit/SlotOf.h"
#include "platform/wendrop/NoticeHandlers.h"
#include "platform/wendrop/StandInNetworkScope.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"
#include "platform/winfile/testing/ScopedTempDrive.h"
#include "social/interfaces/CommonNoticeInfo.h"
#include "social/notice/CCommonNotifyDispatcher.h"
#include "sysmsg/standin/RecordingSystemMessageManager.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The same number names the player's folder in UserFile, so the two have to change together.
constexpr uint32_t kOwnUin = 10001;
// SwitchOn writes the switch for this game only; a notice for another id is dropped unless its own
// line is added to Config.ini.
constexpr uint16_t kGame = 1001;

// A notice payload: the item count and items of tag, length and value, in network byte order.
class Tlv {
public:
    // The high byte goes first: 1001 is 0x03E9 and is stored as 03 E9.
    Tlv& U16(uint16_t tag, uint16_t value) { return Item(tag, {uint8_t(value >> 8), uint8_t(value)}); }
    Tlv& U8(uint16_t tag, uint8_t value) { return Item(tag, {value}); }
    // A text tag: two skipped bytes, then the text's bytes.
    Tlv& Text(uint16_t tag, const std::string& bytes) {
        // The two lead bytes are 0xEE rather than zero, so a reader that failed to skip them would
        // show up in the decoded text.
        std::vector<uint8_t> value(2 + bytes.size(), 0xEE);
        std::copy(bytes.begin(), bytes.end(), value.begin() + 2);
        return Item(tag, value);
    }
    // A claimedLength of zero or more replaces only the length word, while the bytes stored remain
    // those of value. That gives items that promise more than they carry; the default -1 writes
    // the true size.
    Tlv& Item(uint16_t tag, const std::vector<uint8_t>& value, int32_t claimedLength = -1) {
        const auto length = static_cast<uint16_t>(claimedLength >= 0 ? claimedLength : int32_t(value.size()));
        Word(tag);
        Word(length);
        m_items.insert(m_items.end(), value.begin(), value.end());
        ++m_count;
        return *this;
    }
    // Replaces the number of items written in the payload. Zero stands for no override, so
    // Count(0) leaves the true count in place.
    Tlv& Count(uint16_t count) {
        m_countOverride = count;
        return *this;
    }
    // Basic() gives 13 bytes: the count 00 02, then 00 0F 00 02 03 E9 for the game id and 00 1A 00
    // 01 02 for the text kind.
    std::vector<uint8_t> Payload() const {
        const uint16_t count = m_countOverride ? m_countOverride : m_count;
        // Sized at once: GCC 12 at -O3 takes an insert after a two-byte start for an overflow.
        std::vector<uint8_t> bytes(2 + m_items.size());
        bytes[0] = uint8_t(count >> 8);
        bytes[1] = uint8_t(count);
        std::copy(m_items.begin(), m_items.end(), bytes.begin() + 2);
        return bytes;
    }

private:
    void Word(uint16_t w) {
        m_items.push_back(uint8_t(w >> 8));
        m_items.push_back(uint8_t(w));
    }
    std::vector<uint8_t> m_items;
    uint16_t m_count = 0;
    uint16_t m_countOverride = 0;
};

// The result is the whole fixed-size record, however short the payload is. A lengthWord of zero or
// more changes only the length the record states; the payload itself has to fit the room behind
// kPayloadOffset, as the copy goes by its real size.
std::vector<uint8_t> Notice(uint16_t type, const std::vector<uint8_t>& payload, int32_t lengthWord = -1) {
    CommonNoticeInfo notice;
    notice.Set<CommonNoticeInfo::Type>(type);
    notice.Set<CommonNoticeInfo::PayloadLength>(
        static_cast<uint16_t>(lengthWord >= 0 ? lengthWord : int32_t(payload.size())));
    std::copy(payload.begin(), payload.end(), notice.data() + CommonNoticeInfo::kPayloadOffset);
    return std::vector<uint8_t>(notice.data(), notice.data() + notice.kSize);
}

// The game id and UTF-8 texts, in the order the server sends them.
Tlv Basic() { return std::move(Tlv().U16(15, kGame).U8(26, 2)); }

class WebGameNoticeHandlerTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        EnableLogging();
        tessaly2::RegisterClasses();
        Hall().Context().SetProtocolHandlerFactory(network.Factory());
        AddTeardownCheck(wendrop::LeftBehind);
        wendrop::RegisterNoticeHandlers();
        ON_CALL(manager, GetUin()).WillByDefault(Return(kOwnUin));
        Hall().Objects().RegisterGlobalObject(kIdentoManagerGlobalId, &manager);
        Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
        Hall().Objects().RegisterGlobalObject(kSystemMessageManagerGlobalId, &messages);
        RegisterModuleClass<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        RegisterModuleClass<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
        dispatcher = Create<CCommonNotifyDispatcher>(kCommonNotifyDispatcherClassId);
        ASSERT_TRUE(dispatcher && dispatcher->Initialize(&social.Host()));
        social.SetCommonNotifyDispatcher(dispatcher);
        handler = Create<CSNSWebGameNoticeHandler>(kSNSWebGameNoticeHandlerClassId);
        ASSERT_TRUE(handler && handler->Initialize());
        SwitchOn();
    }
    void TearDown() override {
        // SetUp can stop at an assertion before the handler is made, so the pointer may still be
        // null here. The handler goes before the dispatcher it listens to, and the global objects
        // are unregistered only after both.
        if (handler) {
            handler->Finalize();
            Release(handler);
        }
        dispatcher->Finalize();
        Release(dispatcher);
        for (uint32_t id : {kSystemMessageManagerGlobalId, kSNSSystemGlobalId, kIdentoManagerGlobalId})
            Hall().Objects().UnregisterGlobalObject(id);
        HallTest::TearDown();
    }
    // Replaces the player's settings as a whole, so a test that writes its own lines loses the
    // switch set by SwitchOn.
    void UserFile(const std::string& lines) {
        drive.PutFile("Lumora/Config/Users/10001/Config.ini", lines, win::FileMark::Utf8);
    }
    void SwitchOn() { UserFile("[SNSNotice]\r\nSNSGame1001=1\r\n"); }
    // The notice enters at the network's common-notice handler and not at the object under test,
    // so the tests also cover its being registered as a listener.
    void Push(const std::vector<uint8_t>& notice) {
        wendrop::FindLatest<wendrop::CNotifyCommonNoticeHandler>(kNotifyCommonNoticeHandlerClassId)->PushNotice(notice);
        clock->Advance(0);
    }
    // The one message a notice became.
    const SystemMessageInfo& Shown(const Tlv& tlv) {
        // Clearing first means that only this notice is counted, but it also ends the life of the
        // message returned by the previous call. A test has to finish with one reference before it
        // pushes the next notice.
        messages.received.clear();
        Push(Notice(4, tlv.Payload()));
        // Stands in when nothing arrived, so the test fails at the count below instead of calling
        // back() on an empty vector.
        static const SystemMessageInfo none;
        EXPECT_EQ(messages.received.size(), 1u);
        return messages.received.empty() ? none : messages.received.back();
    }
    // Unlike Shown, this accepts any number of messages, which lets a test expect zero.
    size_t CountShown(const std::vector<uint8_t>& notice) {
        messages.received.clear();
        Push(notice);
        return messages.received.size();
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    wendrop::StandInNetworkScope network;
    hallsvc::CSNSSystemStandIn social;
    NiceMock<MockIdentoManager> manager;
    RecordingSystemMessageManager messages;
    CCommonNotifyDispatcher* dispatcher = nullptr;
    CSNSWebGameNoticeHandler* handler = nullptr;
};

TEST_F(WebGameNoticeHandlerTest, TheStoreCanSwitchAGameOffAndThePlayerMustSwitchItOn) {
    struct Case {
        const char16_t* store;  // [snswebgamenotice] of the configuration store
        const char* user;       // [SNSNotice] of the player's Config.ini
        bool shown;
    };
    // The two settings have opposite defaults: a game missing from the store passes, while a game
    // missing from the player's file is refused. In both places a value that is present has to be
    // 1, so 2 refuses just as 0 does, and a line for game 1002 does nothing for 1001.
    const Case cases[] = {
        {u"", "SNSGame1001=1", true},
        {u"SNSGame1001=1", "SNSGame1001=1", true},
        {u"SNSGame1001=0", "SNSGame1001=1", false},
        {u"SNSGame1001=2", "SNSGame1001=1", false},
        {u"", "", false},
        {u"", "SNSGame1001=0", false},
        {u"", "SNSGame1001=2", false},
        {u"", "SNSGame1002=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << win::Utf16ToUtf8(c.store) << " / " << c.user);
        // Without the clear, a store value from an earlier row could still decide a later one.
        Hall().Config().Clear();
        LoadConfig(std::u16string(u"[snswebgamenotice]\n") + c.store + u"\n");
        UserFile(std::string("[SNSNotice]\r\n") + c.user + "\r\n");
        EXPECT_EQ(CountShown(Notice(4, Basic().Payload())), c.shown ? 1u : 0u);
    }
    // The rows together reach all three decisions, each with its own log line: refused by the
    // store, refused by the player, accepted.
    EXPECT_TRUE(Logged(u"读clientdata设置，不接收notice"));
    EXPECT_TRUE(Logged(u"读取用户设置，不接收notice"));
    EXPECT_TRUE(Logged(u"读取用户设置，接收notice"));
}

TEST_F(WebGameNoticeHandlerTest, TagsFillTheMessageFields) {
    // Body, title and link title are each longer than their limits of 140, 20 and 20 units, so the
    // checks below prove the cut as well as the place.
    const std::string body(200, 'b');
    const SystemMessageInfo& m = Shown(Basic()
                                           .Text(19, "item two link")
                                           .Text(20, body)
                                           .Text(21, "  http://game/  ")
                                           .Text(22, "item one link")
                                           .Text(23, std::string(30, 't'))
                                           .Text(24, std::string(25, 'l'))
                                           .U8(25, 7)
                                           .Item(99, {1, 2, 3}));
    // The field is signed, so it is cast back before it is compared with the unsigned id.
    EXPECT_EQ(static_cast<uint16_t>(m.shParam1), kGame);                // u16 at 0
    EXPECT_EQ(m.shParam2, -1);                                          // u16 at 2, left as built
    EXPECT_EQ(m.nType, 19u);                                            // u32 at 8
    EXPECT_EQ(m.nSubType, 0u);                                          // u32 at 20
    EXPECT_EQ(std::u16string(m.szTitle), std::u16string(20, u't'));     // wchar[21] at 24
    EXPECT_EQ(std::u16string(m.szContent), std::u16string(140, u'b'));  // wchar[141] at 536
    EXPECT_EQ(m.nParam, 7);                                             // u32 at 1052
    EXPECT_EQ(m.shItemCount, 3);                                        // at 1056
    EXPECT_EQ(m.items[0].nKind, 1);
    EXPECT_EQ(m.items[1].nKind, 0);
    EXPECT_EQ(m.items[2].nKind, 2);
    // The body from tag 20 is stored twice, in szContent and in the first item.
    EXPECT_EQ(m.items[0].strText1, std::u16string(140, u'b'));  // 1064
    // Tag 21 supplies the second text of both the first and the third item, with the spaces around
    // it removed.
    EXPECT_EQ(m.items[0].strText2, u"http://game/");            // 1092
    EXPECT_EQ(m.items[1].strText1, std::u16string(20, u'l'));   // 1124
    EXPECT_EQ(m.items[1].strText2, u"item one link");           // 1152
    EXPECT_EQ(m.items[2].strText1, u"item two link");           // 1184
    EXPECT_EQ(m.items[2].strText2, u"http://game/");            // 1212
    // Ten counts every item sent, including tag 99, which the reader skips.
    EXPECT_TRUE(Logged(u"收到notice信息，TLV数目：10"));
    EXPECT_TRUE(Logged(u"收到notice消息，并送出显示"));
}

TEST_F(WebGameNoticeHandlerTest, TextsAreDecodedByKindAndOnlySpacesTrimmed) {
    // Kind 1 decodes by the local code page, where CE D2 is one character; kind 2 below reaches
    // the same character from the three UTF-8 bytes E6 88 91. A text of three spaces trims to
    // nothing and is never stored.
    const SystemMessageInfo& local = Shown(Tlv().U16(15, kGame).U8(26, 1).Text(23, "\xCE\xD2 ").Text(22, "   "));
    EXPECT_EQ(std::u16string(local.szTitle), u"我");
    EXPECT_EQ(local.items[1].strText2, u"") << "only spaces: left empty";
    // The outer spaces go and the tabs stay, since trimming stops at the first character that is
    // not U+0020.
    const SystemMessageInfo& utf8 = Shown(Basic().Text(23, " \t\xE6\x88\x91\t "));
    EXPECT_EQ(std::u16string(utf8.szTitle), u"\t我\t");
    EXPECT_EQ(utf8.nParam, -1) << "no display value";
}

TEST_F(WebGameNoticeHandlerTest, UnwantedNoticesAreDropped) {
    struct Case {
        const char* what;
        std::vector<uint8_t> notice;
    };
    // The rows fail at different stages: types 3, 6 and 7 are not web-game notices, a one-byte
    // payload is too short for its count, and the others lack a usable text kind, a usable game id
    // or the player's switch.
    const Case cases[] = {
        {"type 3", Notice(3, Basic().Payload())},
        {"type 6", Notice(6, Basic().Payload())},
        {"type 7", Notice(7, Basic().Payload())},
        {"no text kind", Notice(4, Tlv().U16(15, kGame).Text(23, "t").Payload())},
        {"text kind 3", Notice(4, Tlv().U16(15, kGame).U8(26, 3).Payload())},
        {"no game id", Notice(4, Tlv().U8(26, 2).Text(23, "t").Payload())},
        {"game 65535", Notice(4, Tlv().U16(15, 0xFFFF).U8(26, 2).Payload())},
        {"no count", Notice(4, {0})},
        {"game switched off", Notice(4, Tlv().U16(15, 1002).U8(26, 2).Payload())},
    };
    for (const Case& c : cases) EXPECT_EQ(CountShown(c.notice), 0u) << c.what;
}

TEST_F(WebGameNoticeHandlerTest, TheKindBeforeTheGameIdSendsTheMessageWithoutTexts) {
    // With tag 26 first, the first pass has no game id yet and runs on to the end, reading the id
    // on its way. No second pass follows, so the title and the display value 9 are passed over,
    // yet the message still goes out with its three items.
    const SystemMessageInfo& m = Shown(Tlv().U8(26, 2).Text(23, "title").U16(15, kGame).U8(25, 9));
    EXPECT_EQ(static_cast<uint16_t>(m.shParam1), kGame);
    EXPECT_EQ(m.szTitle[0], 0);
    EXPECT_EQ(m.nParam, -1);
    EXPECT_EQ(m.shItemCount, 3);
}

TEST_F(WebGameNoticeHandlerTest, HostileRecordsReadNothingPastTheirBounds) {
    // A text tag over the 256-byte buffer: 256 bytes taken, the rest skipped, the next tag read.
    const SystemMessageInfo& longText =
        Shown(Basic().Text(22, std::string(256, 'a') + std::string(300, 'z')).Text(23, "T"));
    // The value is 558 bytes long: 2 are skipped, 256 taken and 300 skipped. The title after it
    // proves that the reader landed exactly on the next item.
    EXPECT_EQ(longText.items[1].strText2, std::u16string(256, u'a'));
    EXPECT_EQ(std::u16string(longText.szTitle), u"T");

    // Text tags below 2 bytes are refused and their byte skipped.
    const SystemMessageInfo& shortTag = Shown(Basic().Item(23, {0x41}).Item(19, {}).Text(24, "Go"));
    // The one-byte title is logged and skipped, and the empty tag 19 is stepped over, so tag 24 is
    // still read from the right place.
    EXPECT_EQ(shortTag.szTitle[0], 0);
    EXPECT_EQ(shortTag.items[1].strText1, u"Go");

    // A count far above the items: the reads stop at the payload's end.
    const SystemMessageInfo& manyItems = Shown(Basic().Text(23, "T").Count(65535));
    // The text is stored before the read for a fourth item fails, and a failure ends the loop
    // without discarding what was already read.
    EXPECT_EQ(std::u16string(manyItems.szTitle), u"T");

    // An item claiming more than the payload holds stores nothing; a cut display value is 48.
    const SystemMessageInfo& cut = Shown(Basic().Text(23, "T").Item(22, {0, 0, 'x'}, 200));
    EXPECT_EQ(std::u16string(cut.szTitle), u"T");
    EXPECT_EQ(cut.items[1].strText2, u"");
    // The tag is known by the time its length proves too large, which is how the reader can tell a
    // cut display value from any other cut item.
    EXPECT_EQ(Shown(Basic().Item(25, {}, 5)).nParam, 48);

    // A payload length above what the record holds drops the notice.
    EXPECT_EQ(CountShown(Notice(4, Basic().Payload(), CommonNoticeInfo::kPayloadCapacity + 1)), 0u);
    EXPECT_TRUE(Logged(u"longer than the notice, dropped"));
    // The same payload within the record's room goes out.
    EXPECT_EQ(CountShown(Notice(4, Basic().Payload(), CommonNoticeInfo::kPayloadCapacity)), 1u);
}

TEST_F(WebGameNoticeHandlerTest, WithoutTheManagerTheNoticeIsLogged) {
    // Only the last step lacks its object here: the notice is still wanted and readable, so the
    // log line is the one trace it leaves.
    Hall().Objects().UnregisterGlobalObject(kSystemMessageManagerGlobalId);
    EXPECT_EQ(CountShown(Notice(4, Basic().Payload())), 0u);
    EXPECT_TRUE(Logged(u"cannot get the SystemMessageManager global interface!"));
}

TEST_F(WebGameNoticeHandlerTest, InitializeNeedsTheRootsDispatcherAndFinalizeLeavesIt) {
    // Each Initialize below has one thing missing, first the dispatcher and then the root itself.
    // The last one has both back and succeeds, which shows that neither Finalize nor a failed
    // attempt prevents a later start.
    handler->Finalize();
    EXPECT_EQ(CountShown(Notice(4, Basic().Payload())), 0u) << "no longer listening";
    social.SetCommonNotifyDispatcher(nullptr);
    EXPECT_FALSE(handler->Initialize());
    social.SetCommonNotifyDispatcher(dispatcher);
    Hall().Objects().UnregisterGlobalObject(kSNSSystemGlobalId);
    EXPECT_FALSE(handler->Initialize());
    // The root has to be back before the final Initialize.
    Hall().Objects().RegisterGlobalObject(kSNSSystemGlobalId, &social);
    ASSERT_TRUE(handler->Initialize());
    EXPECT_EQ(CountShown(Notice(4, Basic().Payload())), 1u);
}

TEST(WebGameNoticeHandlerSlots, OperationsSitInTheirSlots) {
    if (!testkit::kSlotsReadable) GTEST_SKIP() << "pointers to members are laid out differently on this ABI";
    // Callers built against the interface reach a virtual method by its position, so adding or
    // moving one ahead of these two would shift both numbers and break such callers.
    EXPECT_EQ(testkit::SlotOf(&ISNSWebGameNoticeHandler::Initialize), 5);
    EXPECT_EQ(testkit::SlotOf(&ISNSWebGameNoticeHandler::Finalize), 6);
}

}  // namespace
