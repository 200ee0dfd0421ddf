#pragma once
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "platform/sdk/IXmlParserComponent.h"

namespace brivant {

// The cursor of IXmlParserComponent over one pugixml document: m_level is the element whose
// children the cursor walks (the document at the top), m_current the element found last there.
class CXmlParserComponent final : public Rivlo::IXmlParserComponent {
public:
    CXmlParserComponent();
    virtual ~CXmlParserComponent();
    CXmlParserComponent(const CXmlParserComponent&) = delete;
    CXmlParserComponent& operator=(const CXmlParserComponent&) = delete;

    int32_t AddReference(uint32_t flags) override;
    int32_t ReleaseReference() override;

    bool Load(const char16_t* path) override;
    bool Parse(const char16_t* text) override;
    bool ParseBytes(const void* bytes, uint32_t length) override;
    void ResetPos() override;
    bool FindElem(const char16_t* name) override;
    bool IntoElem() override;
    bool OutOfElem() override;
    bool GetAttrib(const char16_t* name, char16_t* buffer, uint32_t capacity) override;
    bool GetData(char16_t* buffer, uint32_t capacity) override;
    const char16_t* GetLoadError() override { return m_loadError.c_str(); }

private:
    bool Loaded(const pugi::xml_parse_result& result);

    int32_t m_references = 0;
    pugi::xml_document m_document;
    pugi::xml_node m_level;
    pugi::xml_node m_current;
    std::u16string m_loadError;
};

}  // namespace brivant
