#include "platform/wendrop/CProtocolHandlerFactory.h"

#include <cstdio>
#include <map>
#include <string>

#include "platform/wendrop/CStandInBaseConnection.h"
#include "platform/wendrop/StandInObject.h"
#include "platform/wendrop/Wendrop.h"

namespace wendrop {

namespace {

std::u16string Fold(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& c : folded)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return folded;
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::string Hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

struct Row {
    bool connection = false;
    HandlerCreator create;       // handlers
    size_t initRecordSize = 0;   // connections
};

using Key = std::pair<std::u16string, uint32_t>;

struct Catalogue {
    std::map<Key, Row> rows;
    std::map<Key, size_t> failures;
    Catalogue() { Reset(); }
    void Reset() {
        rows.clear();
        failures.clear();
        rows[{Fold(kUlventModule), kSocialLinkClassId}] = Row{true, {}, kSocialLinkInitSize};
        rows[{Fold(kUlventModule), kFamilyLinkClassId}] = Row{true, {}, kFamilyLinkInitSize};
    }
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

CProtocolHandlerFactory& TheFactory() {
    static CProtocolHandlerFactory factory;
    return factory;
}

}  // namespace

void RegisterHandlerClass(std::u16string_view moduleName, uint32_t classId, HandlerCreator create) {
    TheCatalogue().rows[{Fold(moduleName), classId}] = Row{false, std::move(create), 0};
}

void UnregisterHandlerClass(std::u16string_view moduleName, uint32_t classId) {
    TheCatalogue().rows.erase({Fold(moduleName), classId});
}

void RegisterBaseConnectionClass(std::u16string_view moduleName, uint32_t classId, size_t initRecordSize) {
    TheCatalogue().rows[{Fold(moduleName), classId}] = Row{true, {}, initRecordSize};
}

void ResetCatalogue() { TheCatalogue().Reset(); }

void FailNextCreations(std::u16string_view moduleName, uint32_t classId, size_t count) {
    TheCatalogue().failures[{Fold(moduleName), classId}] = count;
}

IProtocolHandlerFactory* GetProtocolHandlerFactory() { return &TheFactory(); }

std::vector<uint32_t> OutstandingClassIds() {
    std::vector<uint32_t> ids;
    for (const auto& [object, handedOut] : TheFactory().Outstanding()) ids.push_back(handedOut.classId);
    return ids;
}

IObject* CProtocolHandlerFactory::Create(bool connection, IObject* owner, const char16_t* moduleName, uint32_t classId) {
    const char* operation = connection ? "CreateBaseProtocolHandler" : "CreateProtocolHandler";
    if (!moduleName) {
        Diagnose(std::string("ProtocolHandlerFactory::") + operation + ": no module name");
        return nullptr;
    }
    Catalogue& catalogue = TheCatalogue();
    const Key key{Fold(moduleName), classId};
    auto row = catalogue.rows.find(key);
    if (row == catalogue.rows.end() || row->second.connection != connection) {
        Diagnose(std::string("ProtocolHandlerFactory::") + operation + ": unknown class " + Narrow(moduleName) +
                 " " + Hex(classId));
        return nullptr;
    }
    if (auto failure = catalogue.failures.find(key); failure != catalogue.failures.end() && failure->second > 0) {
        --failure->second;
        return nullptr;
    }
    IObject* object = nullptr;
    if (connection) {
        object = new CStandInBaseConnection(moduleName, classId, row->second.initRecordSize);
    } else if (row->second.create) {
        try {
            object = row->second.create(owner);
        } catch (...) {
            Diagnose(std::string("ProtocolHandlerFactory::") + operation + ": the creator of " + Hex(classId) + " failed");
            object = nullptr;
        }
    }
    if (!object) return nullptr;
    if (StandInObject* standIn = FindStandIn(object)) standIn->SetOwner(owner);
    m_outstanding[object] = HandedOut{classId, connection};
    return object;
}

int32_t CProtocolHandlerFactory::Take(bool connection, IObject* object, const char* operation) {
    auto it = m_outstanding.find(object);
    if (!object || it == m_outstanding.end() || it->second.connection != connection) {
        Diagnose(std::string("ProtocolHandlerFactory::") + operation + ": not an object of this factory");
        return 0;
    }
    m_outstanding.erase(it);
    object->Release();
    return 1;
}

IObject* CProtocolHandlerFactory::CreateBaseProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) {
    return Create(true, owner, moduleName, classId);
}

int32_t CProtocolHandlerFactory::ReleaseBaseProtocolHandler(IObject* connection, uint32_t) {
    return Take(true, connection, "ReleaseBaseProtocolHandler");
}

IObject* CProtocolHandlerFactory::CreateProtocolHandler(IObject* owner, const char16_t* moduleName, uint32_t classId) {
    return Create(false, owner, moduleName, classId);
}

int32_t CProtocolHandlerFactory::ReleaseProtocolHandler(IObject* handler, uint32_t) {
    return Take(false, handler, "ReleaseProtocolHandler");
}

}  // namespace wendrop
