#pragma once
// The hall services the own player needs, in one object for the hall program and for tests that
// run a whole scenario: login data from a sample file, base data, named values, profile texts,
// item data, the face image list, the hall object, the game repository, the social root with its
// handler host, the personal-resource handlers of Wendrop.dll behind the protocol-handler
// factory, and a scenario peer that answers them.
#include <memory>
#include <string>
#include <string_view>

#include "platform/hallsvc/CBaseDataStandIn.h"
#include "platform/hallsvc/CDataManagerStandIn.h"
#include "platform/hallsvc/CFaceImageListStandIn.h"
#include "platform/hallsvc/CGameRepositoryStandIn.h"
#include "platform/hallsvc/CHallObjectStandIn.h"
#include "platform/hallsvc/CItemDataManagerStandIn.h"
#include "platform/hallsvc/CLoginStandIn.h"
#include "platform/hallsvc/CProfileTextStandIn.h"
#include "platform/hallsvc/CSNSSystemStandIn.h"
#include "platform/lumora/Hall.h"
#include "platform/wendrop/ScenarioPeer.h"

namespace hallsvc {

class COwnPlayerServices {
public:
    COwnPlayerServices() = default;
    ~COwnPlayerServices();
    COwnPlayerServices(const COwnPlayerServices&) = delete;
    COwnPlayerServices& operator=(const COwnPlayerServices&) = delete;

    // Registers the services in the hall's registry and the handler classes in the catalogue.
    void Install(lumora::Hall& hall);
    // Takes everything out of the hall again (before the hall goes).
    void Uninstall();

    // The sample player: "Key=Value" lines (Uin, NickName, FaceId, FlagByte, GameVip, KeyHex).
    // The hall's command executor is told the key, so that it never prints it.
    // Unknown keys are skipped; a bad value or an over-long line fails the whole text and keeps
    // what was loaded before. *error names the line.
    bool LoadLogin(std::string_view text, std::string* error = nullptr);
    bool LoadLoginFile(const std::string& hostPath, std::string* error = nullptr);
    // The scenario of the peer (see wendrop::ScenarioPeer); started by StartPeer.
    bool LoadScenarioFile(const std::string& hostPath, std::string* error = nullptr);
    void StartPeer() { m_peer.Start(); }

    CLoginStandIn& Login() { return m_login; }
    CBaseDataStandIn& BaseData() { return m_baseData; }
    CFaceImageListStandIn& Faces() { return m_faces; }
    CHallObjectStandIn& HallObject() { return m_hallObject; }
    CSNSSystemStandIn& SNS() { return m_sns; }
    CGameRepositoryStandIn& Repository() { return m_repository; }
    wendrop::ScenarioPeer& Peer() { return m_peer; }

private:
    lumora::Hall* m_hall = nullptr;
    std::u16string m_keyHex;  // the login key as lower-case hex
    CLoginStandIn m_login;
    CBaseDataStandIn m_baseData;
    CDataManagerStandIn m_data;
    CFaceImageListStandIn m_faces;
    CHallObjectStandIn m_hallObject;
    CProfileTextStandIn m_texts;
    CItemDataManagerStandIn m_items;
    CGameRepositoryStandIn m_repository;
    CSNSSystemStandIn m_sns;
    wendrop::ScenarioPeer m_peer;
};

}  // namespace hallsvc
