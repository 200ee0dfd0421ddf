/*
 * Exercises the web dialog through the object catalogue and checks its behaviour against the
 * recorded calls. The fixture registers the class and clears the record before a test body runs,
 * then unregisters the class afterwards. The listener closes and releases dialogs from inside the
 * close event, so the second test covers dialogs that disappear while UserClosesWebDialogs is
 * still working through them.
 */
#include "platform/trindle/EmbedWebDialog.h"

#include <gtest/gtest.h>

#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/sdk/IEmbedWebDialog.h"
#include "platform/sdk/IEmbedWebDialogEvent.h"

namespace {

// Null comes back when creation yields null or the object lacks this interface, because
// dynamic_cast passes both on as null.
IEmbedWebDialog* MakeDialog() {
    return dynamic_cast<IEmbedWebDialog*>(
        kelmar2::CreateFromCatalogue(nullptr, u"trindle.dll", kEmbedWebDialogClassId));
}

// Closes and releases the dialog inside the event, as its owners do.
struct ReleasingListener final : IEmbedWebDialogEvent {
    int32_t IsValid() override { return 1; }
    void OnDialogClosed(IEmbedWebDialog* dialog) override {
        // Kept for comparing identity; the dialog is released below, so this pointer must not be
        // dereferenced later.
        heard.push_back(dialog);
        dialog->RemoveEventSink(this);
        dialog->Close();
        dialog->Release();
        if (other) other->Release();  // a second dialog gone before its turn
        // Cleared so that a further event cannot release the same dialog twice.
        other = nullptr;
    }
    std::vector<IEmbedWebDialog*> heard;
    IEmbedWebDialog* other = nullptr;
};

class EmbedWebDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        trindle::RegisterClasses();
        trindle::ClearWebDialogCalls();
    }
    void TearDown() override { trindle::UnregisterClasses(); }
};

TEST_F(EmbedWebDialogTest, OpenKeepsItsNineValues) {
    IEmbedWebDialog* dialog = MakeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Open(nullptr, u"Coupons", 1, 2, 3, 420, 549, 7, u"http://x/?ADTAG=tag"), 1);
    EXPECT_EQ(dialog->IsOpen(), 1);
    // The failed Open is still recorded, hence two opens below, and it also ends the page opened
    // before, hence the open count of 0.
    EXPECT_EQ(dialog->Open(nullptr, u"Empty", 1, 0, 0, 420, 549, 0, u""), 0);  // no page: nothing opens
    EXPECT_EQ(trindle::OpenWebDialogCount(), 0u);
    dialog->Release();

    const std::vector<trindle::WebDialogCall> opens = trindle::WebDialogOpens();
    ASSERT_EQ(opens.size(), 2u);
    const trindle::WebDialogCall& open = opens[0];
    EXPECT_EQ(open.dialog, 1u);
    EXPECT_EQ(open.parent, nullptr);
    EXPECT_EQ(open.caption, u"Coupons");
    EXPECT_EQ((std::vector<int32_t>{open.centred, open.x, open.y, open.height, open.width}),
              (std::vector<int32_t>{1, 2, 3, 420, 549}));
    EXPECT_EQ(open.style, 7u);
    EXPECT_EQ(open.address, u"http://x/?ADTAG=tag");
    EXPECT_EQ(trindle::WebDialogCalls().back().operation, "Release");
}

TEST_F(EmbedWebDialogTest, UserCloseFiresOnceOnEachOpenDialogEvenWhenListenersReleaseThem) {
    IEmbedWebDialog* first = MakeDialog();
    IEmbedWebDialog* second = MakeDialog();
    IEmbedWebDialog* idle = MakeDialog();  // never opened: not closed by the user
    ReleasingListener listener;
    listener.other = second;
    first->AddEventSink(&listener, 0);
    second->AddEventSink(&listener, 0);
    idle->AddEventSink(&listener, 0);
    ASSERT_EQ(first->Open(nullptr, u"a", 1, 0, 0, 10, 10, 0, u"http://a/"), 1);
    ASSERT_EQ(second->Open(nullptr, u"b", 1, 0, 0, 10, 10, 0, u"http://b/"), 1);

    // Three dialogs live and two are open. Closing the first releases both open ones, so one event
    // fires and the idle dialog alone remains.
    EXPECT_EQ(trindle::UserClosesWebDialogs(), 1u);
    EXPECT_EQ(listener.heard, std::vector<IEmbedWebDialog*>{first});
    EXPECT_EQ(trindle::LiveWebDialogCount(), 1u);
    EXPECT_EQ(trindle::UserClosesWebDialogs(), 0u);
    idle->Release();
}

}  // namespace
