#include "platform/quenby/Quenby.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/quenby/CURLRequestStandIn.h"
#include "platform/sdk/IHttpRequestTaskEvent.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/winfile/testing/ScopedTempDrive.h"

namespace {

class Recorder final : public IHttpRequestTaskEvent {
public:
    int32_t IsValid() override { return 1; }
    void OnReqestFailed(IURLRequest*, int32_t code) override { events.push_back("failed " + std::to_string(code)); }
    void OnHttpHeadResponse(IURLRequest*, const uint8_t* bytes, uint32_t length) override {
        events.push_back("head " + std::string(reinterpret_cast<const char*>(bytes), length));
    }
    void OnHttpReceive(IURLRequest*, const uint8_t* bytes, uint32_t length) override {
        events.push_back("body " + std::string(reinterpret_cast<const char*>(bytes), length));
    }
    void OnHttpFinished(IURLRequest*) override { events.push_back("finished"); }
    std::vector<std::string> events;
};

class QuenbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        request = static_cast<quenby::CURLRequestStandIn*>(quenby::CreateObject(kURLRequestClassId));
    }
    void TearDown() override {
        if (request) request->Release();
        quenby::SetReplyFile(u"");
        quenby::SetRequestAnswer(true);
        EXPECT_EQ(quenby::LiveObjectCount(), 0u);
    }
    URLRequestParam Param() {
        URLRequestParam param;
        param.SetText<URLRequestParam::Host>(u"h.example");
        param.Set<URLRequestParam::Port>(80);
        param.SetText<URLRequestParam::Path>(u"/p?x=1");
        return param;
    }

    win::ScopedTempDrive drive;
    tessaly2::ScopedManualClock clock;
    quenby::CURLRequestStandIn* request = nullptr;
    Recorder recorder;
};

TEST_F(QuenbyTest, ARequestIsRecordedAndAnsweredOnlyWhileItRuns) {
    ASSERT_EQ(quenby::CreateObject(0x10024), nullptr);
    ASSERT_TRUE(request->Initialize(0));
    request->AddEventSink(&recorder, 0);
    request->DeliverHead("ignored");  // nothing runs yet
    const URLRequestParam param = Param();
    ASSERT_TRUE(request->Request(&param));
    ASSERT_EQ(request->Requests().size(), 1u);
    EXPECT_EQ(request->Requests()[0].GetText<URLRequestParam::Path>(), u"/p?x=1");
    request->DeliverHead("H");
    request->DeliverBody("B1");
    request->DeliverFinished();
    request->DeliverBody("late");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"head H", "body B1", "finished"}));
    ASSERT_TRUE(request->Request(&param));
    request->Stop();
    request->DeliverFailure(5);
    EXPECT_EQ(recorder.events.size(), 3u);
    quenby::SetRequestAnswer(false);
    EXPECT_FALSE(request->Request(&param));
    request->RemoveEventSink(&recorder);
}

TEST_F(QuenbyTest, AReplyFileAnswersFromThePumpInChunksAndAMissingOneFails) {
    drive.PutFile("Lumora/Scenario/Reply.xml", std::string(quenby::kReplyChunkBytes, 'x') + "yz");
    quenby::SetReplyFile(u"C:\\Lumora\\Scenario\\Reply.xml");
    request->AddEventSink(&recorder, 0);
    const URLRequestParam param = Param();
    ASSERT_TRUE(request->Request(&param));
    EXPECT_TRUE(recorder.events.empty());  // never from inside Request
    clock->Advance(0);
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].substr(0, 20), "head HTTP/1.1 200 OK");
    EXPECT_EQ(recorder.events[1].size(), 5 + quenby::kReplyChunkBytes);
    EXPECT_EQ(recorder.events[2], "body yz");
    EXPECT_EQ(recorder.events[3], "finished");
    recorder.events.clear();
    quenby::SetReplyFile(u"C:\\Lumora\\Scenario\\Missing.xml");
    ASSERT_TRUE(request->Request(&param));
    clock->Advance(0);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"failed 404"});
    request->RemoveEventSink(&recorder);
}

}  // namespace
