#include "core/framework/ILogicObjectImpl.h"

#include <gtest/gtest.h>

#include "core/framework/testing/TestClasses.h"
#include "platform/gdi/CGDIResourceManager.h"
#include "platform/kelmar2/ObjectCatalogue.h"
#include "platform/lmstring/LMString.h"
#include "platform/lumora/LobbyControllerStandIn.h"
#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/IGlobalLogicObject.h"
#include "platform/tessaly2/TimerQueue.h"
#include "platform/tessaly2/testing/ScopedManualClock.h"
#include "platform/testkit/FakeObject.h"
#include "platform/testkit/HallTest.h"

namespace {

class IWidget : public ILogicObject {
public:
    virtual int32_t Poke() = 0;

protected:
    ~IWidget() = default;
};

// Registers itself as global 0x9f10 in its register hook and counts its destructions.
class CWidget : public ILogicObjectImpl<0x9f10, 1, CWidget, IWidget> {
public:
    static int destroyed;
    int32_t Poke() override { return 1; }
    int32_t OnRegister() override {
        selfSetAtRegister = !SelfReference().expired();
        return RegisterGlobalObject(0x9f10, ObjectPart());
    }
    ~CWidget() override {
        (void)UnregisterGlobalObject(0x9f10);
        ++destroyed;
    }
    bool selfSetAtRegister = false;
};
int CWidget::destroyed = 0;

class CPlainObject : public ILogicObjectImpl<0x9f11, 1, CPlainObject, IProbe> {
public:
    void Ping(uint32_t) override {}
};

class IConnector : public IGlobalLogicObject {
public:
    virtual int32_t Poke() = 0;

protected:
    ~IConnector() = default;
};

// Takes the global object's connect and disconnect from the framework.
class CConnector : public ILogicObjectImpl<0x9f12, 1, CConnector, IConnector> {
public:
    int32_t Poke() override { return 2; }
};

}  // namespace

class LogicObject : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        RegisterModuleClass<CWidget>(0x9f10);
        RegisterModuleClass<CPlainObject>(0x9f11);
        CWidget::destroyed = 0;
    }
};

TEST_F(LogicObject, EveryWrapperAnswersZeroBeforeInitAndChangesNothing) {
    CPlainObject object;
    IHostContext* context = reinterpret_cast<IHostContext*>(0x1);
    IGlobalObjectManager* manager = reinterpret_cast<IGlobalObjectManager*>(0x1);
    IObject* found = reinterpret_cast<IObject*>(0x1);
    IWidget* created = reinterpret_cast<IWidget*>(0x1);
    NamedSink sink("s", nullptr);
    char16_t buffer[8] = u"keep";
    IObject* variable = nullptr;

    EXPECT_EQ(object.GetHostContext(context), 0);
    EXPECT_EQ(context, reinterpret_cast<IHostContext*>(0x1));
    EXPECT_EQ(object.GetGlobalObjectManager(manager), 0);
    EXPECT_EQ(object.GetGlobalObject(0x30001, found), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(object.RegisterGlobalObject(0x9f11, object.ObjectPart()), 0);
    EXPECT_EQ(object.UnregisterGlobalObject(0x9f11), 0);
    EXPECT_EQ(object.RegisterEventProducer(0x9f11, &Hall().Producer(0x5010)), 0);
    EXPECT_EQ(object.UnregisterEventProducer(0x5010), 0);
    EXPECT_EQ(object.SubscribeGlobalEvent(0x5010, &sink, 0), 0);
    EXPECT_EQ(object.UnsubscribeGlobalEvent(0x5010, &sink), 0);
    EXPECT_EQ(object.CreateObjectFromDll(kModuleName, 0x9f10, created), 0);
    EXPECT_EQ(created, reinterpret_cast<IWidget*>(0x1));
    EXPECT_EQ(object.CreateFixedObject(FixedObject::UIStyleObject, found), 0);
    EXPECT_FALSE(object.CreateSharedObject(kModuleName, 0x9f10));
    EXPECT_EQ(object.ReleaseObject(object.ObjectPart(), 0), 0);
    EXPECT_EQ(object.ReleaseObjectAndClear(&variable, 0), 0);
    EXPECT_EQ(variable, nullptr);
    EXPECT_EQ(object.GetLobbyController(), nullptr);
    EXPECT_EQ(object.GetMainRootView(), nullptr);
    EXPECT_EQ(object.GetMainWindowHandle(), nullptr);
    EXPECT_EQ(object.FormatResourceString(buffer, 1, 8), 0);
    EXPECT_EQ(std::u16string(buffer), u"keep");

    EXPECT_TRUE(Hall().Context().LiveObjects().empty());
    EXPECT_EQ(Hall().Events().SubscriptionCount(), 0u);
    EXPECT_EQ(Hall().Objects().GetGlobalObject(0x9f11), nullptr);
}

TEST_F(LogicObject, InitKeepsTheContextAndAnswersTheRegisterHook) {
    IWidget* widget = Create<IWidget>(0x9f10);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Hall().Objects().GetGlobalObject(0x9f10), static_cast<IObject*>(widget));
    EXPECT_EQ(widget->Init(Context()), 1);  // the hook's answer
    Release(widget);
    EXPECT_EQ(CWidget::destroyed, 1);
    EXPECT_EQ(Hall().Objects().GetGlobalObject(0x9f10), nullptr);
}

TEST_F(LogicObject, AGlobalLogicObjectConnectsAndDisconnectsByDefault) {
    CConnector connector;
    IGlobalLogicObject& global = connector;
    EXPECT_TRUE(global.Initialize());
    global.Finalize();
    EXPECT_EQ(connector.Poke(), 2);
}

TEST_F(LogicObject, TypedLookUpsTreatAnotherInterfaceAsMissing) {
    auto* owner = Create<CPlainObject>(0x9f11);
    ASSERT_NE(owner, nullptr);
    IWidget* widget = nullptr;
    ASSERT_EQ(owner->CreateObjectFromDll(kModuleName, 0x9f10, widget), 1);
    IWidget* asWidget = nullptr;
    EXPECT_EQ(owner->GetGlobalObject(0x9f10, asWidget), 1);
    EXPECT_EQ(asWidget, widget);
    ICommandExecutor* wrong = reinterpret_cast<ICommandExecutor*>(0x1);
    EXPECT_EQ(owner->GetGlobalObject(0x9f10, wrong), 0);
    EXPECT_EQ(wrong, nullptr);
    EXPECT_NE(owner->GetGlobalObject<ICommandExecutor>(0x300b), nullptr);

    // Created but of another interface: given back at once, answered as missing.
    IClientDataFileAdapter* notAWidget = nullptr;
    EXPECT_EQ(owner->CreateObjectFromDll(kModuleName, 0x9f10, notAWidget), 0);
    EXPECT_EQ(CWidget::destroyed, 1);
    EXPECT_EQ(owner->CreateObjectFromDll(kModuleName, 0x9999, widget), 0);
    IWidget* viaModule = reinterpret_cast<IWidget*>(0x1);
    EXPECT_FALSE(owner->CreateModuleObject(u"Nowhere.dll", 1, viaModule));
    EXPECT_EQ(viaModule, nullptr);

    EXPECT_EQ(owner->ReleaseObjectAndClear(&widget, 0), 1);
    EXPECT_EQ(widget, nullptr);
    EXPECT_EQ(owner->ReleaseObjectAndClear(&widget, 0), 0);
    EXPECT_EQ(widget, nullptr);
    Release(owner);
}

TEST_F(LogicObject, MainRootViewComesFromTheLobbyControllerOnly) {
    auto* owner = Create<CPlainObject>(0x9f11);
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetMainRootView(), nullptr) << "no lobby controller registered";
    EXPECT_EQ(owner->GetMainWindowHandle(), nullptr);

    lumora::LobbyControllerStandIn lobby;
    Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, &lobby);
    EXPECT_EQ(owner->GetMainRootView(), nullptr) << "the main window does not exist yet";
    EXPECT_EQ(owner->GetMainWindowHandle(), nullptr);
    // The view is only handed on, never called.
    auto* view = reinterpret_cast<KIV::IRootView*>(0x40);
    lobby.SetMainRootView(view);
    EXPECT_EQ(owner->GetMainRootView(), view);
    EXPECT_EQ(owner->GetLobbyController(), static_cast<IObject*>(&lobby));

    // Another interface under 0x3001 counts as missing.
    Hall().Objects().RegisterGlobalObject(kLobbyControllerGlobalId, owner->ObjectPart());
    EXPECT_EQ(owner->GetMainRootView(), nullptr);
    Hall().Objects().UnregisterGlobalObject(kLobbyControllerGlobalId);
    Release(owner);
}

TEST_F(LogicObject, SharedCreationSetsTheSelfReferenceBeforeInit) {
    auto* owner = Create<CPlainObject>(0x9f11);
    boost::shared_ptr<CWidget> widget = owner->CreateSharedObject<CWidget>(kModuleName, 0x9f10);
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->selfSetAtRegister);
    EXPECT_FALSE(owner->CreateSharedObject<ICommandExecutor>(kModuleName, 0x9f10));  // wrong type, dropped
    EXPECT_EQ(CWidget::destroyed, 1);
    widget.reset();
    EXPECT_EQ(CWidget::destroyed, 2);
    Release(owner);
}

TEST_F(LogicObject, ReleaseWithFlagOneWaitsUntilTheDeliveryReturns) {
    auto* owner = Create<CPlainObject>(0x9f11);
    IWidget* widget = nullptr;
    ASSERT_EQ(owner->CreateObjectFromDll(kModuleName, 0x9f10, widget), 1);
    Deliver([&] {
        EXPECT_EQ(owner->ReleaseObject(widget, 1), 1);
        EXPECT_EQ(CWidget::destroyed, 0);
        EXPECT_EQ(widget->Poke(), 1);  // still valid inside the delivery
    });
    EXPECT_EQ(CWidget::destroyed, 1);

    // A timer runs through the same delivery: what it releases so goes right after it.
    tessaly2::ScopedManualClock clock;
    ASSERT_EQ(owner->CreateObjectFromDll(kModuleName, 0x9f10, widget), 1);
    tessaly2::TimerQueue::Instance().Post(10, [&] {
        EXPECT_EQ(owner->ReleaseObject(widget, 1), 1);
        EXPECT_EQ(CWidget::destroyed, 1);
    });
    clock->Advance(10);
    EXPECT_EQ(CWidget::destroyed, 2);
    Release(owner);
}

TEST_F(LogicObject, FixedPairsAreReadFromTheWritableTableAtEachCall) {
    auto* owner = Create<CPlainObject>(0x9f11);
    FixedPair saved = FixedObjectPair(FixedObject::RoomFamilyPlayerView);
    EXPECT_EQ(saved.classId, 0x9014u);
    FixedObjectPair(FixedObject::RoomFamilyPlayerView).classId = 0x9f10;
    IWidget* widget = nullptr;
    EXPECT_EQ(owner->CreateFixedObject(FixedObject::RoomFamilyPlayerView, widget), 1);
    ResetFixedObjectPairs();
    EXPECT_EQ(FixedObjectPair(FixedObject::RoomFamilyPlayerView).classId, 0x9014u);
    (void)owner->ReleaseObject(widget);
    Release(owner);
}

TEST_F(LogicObject, FactoriesAreFoundOnceKelmar2IsThere) {
    kelmar2::Uninstall();
    framework_detail::ForgetHostFactories();
    EXPECT_EQ(GetObjectFactory(), nullptr);
    EXPECT_EQ(GetMemoryFactory(), nullptr);
    CPlainObject object;
    void* block = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object.AllocMemory(block, 16), 0);
    EXPECT_EQ(block, reinterpret_cast<void*>(0x1));
    IObject* timer = nullptr;
    EXPECT_EQ(object.CreateTimeout(timer), 0);

    kelmar2::Install();
    EXPECT_EQ(GetObjectFactory(), kelmar2::GetObjectFactory());
    EXPECT_EQ(GetMemoryFactory(), kelmar2::GetMemoryFactory());
    ASSERT_EQ(object.AllocMemory(block, 16), 1);
    EXPECT_EQ(object.FreeMemory(block), 1);
    EXPECT_EQ(object.FreeMemory(nullptr), 0);

    kelmar2::RegisterClass(u"Tessaly2.dll", 0x4001001,
                           [](IObject*) { return static_cast<IObject*>(new CPlainObject); });
    ASSERT_EQ(object.CreateTimeout(timer), 1);
    EXPECT_EQ(object.ReleaseObjectByFactory(timer), 1);
    IObject* interval = nullptr;
    EXPECT_EQ(object.CreateInterval(interval), 0);  // no periodic timer in the catalogue
    kelmar2::UnregisterClass(u"Tessaly2.dll", 0x4001001);
}

TEST_F(LogicObject, ResourceStringsAreFormattedAndCut) {
    lmstring::SetString(501, u"%s has %d coins");
    auto* owner = Create<CPlainObject>(0x9f11);
    char16_t buffer[12];
    // Without a resource manager the hall offers no texts.
    EXPECT_EQ(owner->FormatResourceString(buffer, 501, 12, u"Ann", 7), 0);
    gdi::CGDIResourceManager resources;
    Hall().Context().SetGDIResourceManager(&resources);
    EXPECT_EQ(owner->FormatResourceString(buffer, 501, 12, u"Ann", 7), 11);
    EXPECT_EQ(std::u16string(buffer), u"Ann has 7 c");
    EXPECT_EQ(owner->FormatResourceString(nullptr, 501, 12), 0);
    EXPECT_EQ(owner->FormatResourceString(buffer, 501, 0), 0);
    EXPECT_EQ(owner->FormatResourceString(buffer, 999, 12), 0);  // unknown id: empty text
    EXPECT_EQ(std::u16string(buffer), u"");
    Hall().Context().SetGDIResourceManager(nullptr);
    Release(owner);
}

namespace {
// Records what is given back, in order.
class RecordingResourceManager : public testkit::FakeObject<IGDIResourceManager> {
public:
    int32_t LoadBitmap(IObject*, const char16_t*, uint32_t, HBITMAP*) override { return 0; }
    int32_t ReleaseBitmapEx(IObject*, HBITMAP image) override { return Note("ex", image); }
    HBITMAP LoadBitmapEx(IObject*, const char16_t*, uint32_t, uint32_t) override { return nullptr; }
    HBITMAP LoadSkinBitmap(IObject*, const char16_t*, COLORREF) override { return nullptr; }
    int32_t LoadIcon(IObject*, const char16_t*, uint32_t, HICON*, int32_t, int32_t) override { return 0; }
    int32_t ReleaseSkinBitmap(IObject*, HBITMAP) override { return 0; }
    HCURSOR LoadCursor(IObject*, const char16_t*) override { return nullptr; }
    int32_t LoadString(IObject*, uint32_t, const char16_t*, char16_t*, uint32_t) override { return 0; }
    int32_t ReleaseBitmap(IObject*, HBITMAP image) override { return Note("image", image); }
    int32_t ReleaseIcon(IObject*, HICON icon) override { return Note("icon", icon); }
    int32_t ReleaseCursor(IObject*, HCURSOR) override { return 0; }
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    void Reserved20() override {}
    void Reserved21() override {}
    void Reserved22() override {}
    void Reserved23() override {}
    int32_t FormatOwnerString(IObject*, uint32_t, char16_t*, uint32_t, const crt::FormatArg*, size_t) override {
        return 0;
    }
    int32_t FormatString(uint32_t, char16_t*, uint32_t, const crt::FormatArg*, size_t) override { return 0; }
    virtual ~RecordingResourceManager() = default;
    std::vector<std::string> given;

private:
    int32_t Note(const char* kind, const void* handle) {
        given.push_back(std::string(kind) + std::to_string(reinterpret_cast<uintptr_t>(handle)));
        return 1;
    }
};
template <class H>
H Handle(uintptr_t n) {
    return reinterpret_cast<H>(n);
}
}  // namespace

TEST_F(LogicObject, DestructionGivesBackEveryListedResourceIconsFirst) {
    RecordingResourceManager manager;
    Hall().Context().SetGDIResourceManager(&manager);
    auto* object = Create<CPlainObject>(0x9f11);
    ResourceLists& lists = object->GetResourceLists();
    lists.Images() = {Handle<HBITMAP>(1), nullptr, Handle<HBITMAP>(2)};
    lists.Icons() = {Handle<HICON>(3)};
    lists.ImagesEx() = {Handle<HBITMAP>(4)};
    Release(object);
    EXPECT_EQ(manager.given, (std::vector<std::string>{"icon3", "image1", "image2", "ex4"}));
    Hall().Context().SetGDIResourceManager(nullptr);
}
