#pragma once
// A setting panel that shows one web page of the maker's site: the logic object with its class
// interface and closed event, over a WebPagePanel that does the work. A leaf class names only its
// settings (layout, configuration key, default page) and log category (kLogCategory).
//
//   class CUploadPhotoPanelUIController final
//       : public TWebPagePanelUIController<CUploadPhotoPanelUIController, kUploadPhotoPanelUIControllerClassId,
//                                          IUploadPhotoPanelUIController, IUploadPhotoPanelUIControllerEvent> {
//   public:
//       static constexpr const char16_t* kLogCategory = u"UploadPhotoPanel";
//       CUploadPhotoPanelUIController() : TWebPagePanelUIController(kSettings) {}
//   };
#include <cstdint>
#include <string>

#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "profilepanels/setting/WebPagePanel.h"

template <class C, uint32_t ClassId, class Interface, class Event>
class TWebPagePanelUIController : public ILogicObjectImpl<ClassId, 1, C, IEventProducerImpl<C, Event, Interface>> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;

    bool Initialize() override { return m_panel.Initialize(); }
    void Uninitialize() override { m_panel.Uninitialize(); }
    void ShowPanel() override { m_panel.ShowPanel(); }

    WebPagePanel& PanelForTesting() { return m_panel; }

protected:
    explicit TWebPagePanelUIController(const WebPagePanelSettings& settings) : m_panel(settings, m_port) {}
    ~TWebPagePanelUIController() override = default;

private:
    class Port final : public WebPagePanel::Port {
    public:
        explicit Port(TWebPagePanelUIController& owner) : m_owner(owner) {}
        IHostContext* HostContext() override { return m_owner.HostContext(); }
        void LogLine(int32_t level, const std::u16string& line) override {
            if (m_owner.m_log.IsLevelEnabled(level)) (void)m_owner.m_log.LogV(level, u"%s", line.c_str());
        }
        void OnWindowClosed() override { m_owner.FireEvent(&Event::OnPanelClosed); }

    private:
        TWebPagePanelUIController& m_owner;
    };

    Port m_port{*this};
    WebPagePanel m_panel;
};
