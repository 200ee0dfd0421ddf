#pragma once
// The account menu on the own face: the "BtnAccountMenu" button next to the face opens a menu
// (sub-view "AccountMenuCtrl" of the main layout, built on the first click) with "show my
// details" and "switch account", each click reported to the statistics service. The pointer
// entering and leaving the button is told to the owner through ISelfFaceMenuControllerEvent.
#include <boost/shared_ptr.hpp>
#include <cstdint>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/framework/ScopedSink.h"
#include "ownplayer/interfaces/ISelfFaceMenuController.h"
#include "platform/sdk/KIVControl.h"
#include "platform/sdk/KIVEvents.h"

class CSelfFaceMenuController
    : public ILogicObjectImpl<
          0, 1, CSelfFaceMenuController,
          IEventProducerImpl<CSelfFaceMenuController, ISelfFaceMenuControllerEvent, ISelfFaceMenuController>> {
public:
    static constexpr const char16_t* kLayoutFile = u"ui\\LumoraMainUI.kiv";
    static constexpr const char16_t* kMenuView = u"AccountMenuCtrl";
    static constexpr const char16_t* kButtonName = u"BtnAccountMenu";

    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"CSelfFaceMenuController";
    CSelfFaceMenuController();
    ~CSelfFaceMenuController() override;

    // 0 without the main root view, else 1 (also when the button is missing).
    int32_t Initialize();
    void Uninitialize();

    bool HasMenu() const { return static_cast<bool>(m_menuView); }

private:
    class MenuSink : public Sink<KIV::IKivMenuEvent> {
    public:
        using Sink::Sink;
        void OnMenuItemClick(KIV::IControl* menu, KIV::IControl* item, const char16_t* itemName) override;
    };
    class ButtonSink : public Sink<KIV::IKivImageBtnEvent> {
    public:
        using Sink::Sink;
        void OnClick(KIV::IControl* control) override;
        void OnMouseEnter(KIV::IControl* control) override;
        void OnMouseLeave(KIV::IControl* control) override;
    };

    void OnButtonClick();
    void OnItemChosen(const char16_t* itemName);
    bool BuildMenu();
    void PopupMenu();
    void ReportClick(uint32_t itemId);
    KIV::IControl* FindButton();

    MenuSink m_menuSink{this};
    ButtonSink m_buttonSink{this};
    boost::shared_ptr<KIV::IControl> m_menuView;
    KIV::IKivMenu* m_menu = nullptr;
    ScopedSink<KIV::IControl> m_menuEvents{&m_menuSink};
    ScopedSink<KIV::IControl> m_buttonEvents{&m_buttonSink};
};
