#pragma once
#include <cstdint>

#include "platform/sdk/IRivloComponent.h"

// The XML parser of the hall's component library Brivant.dll (component 0x461): one document at a
// time and a cursor over it. The cursor stands at a level (the children of one element) and at a
// position in it; FindElem moves forward to the next element of a name at that level, IntoElem
// steps into the element found, OutOfElem back out to its parent's level.
namespace Rivlo {

constexpr uint32_t kXmlParserComponentId = 0x461;

class IXmlParserComponent : public IComponent {
public:
    // Loads the file (Windows path); true when it exists and is well formed. The cursor is reset.
    virtual bool Load(const char16_t* path) = 0;
    // Parses a terminated text; true when it is well formed.
    virtual bool Parse(const char16_t* text) = 0;
    // Parses length bytes, decoded as the document's byte-order mark or prolog says (UTF-8 when
    // neither does); an encoding the parser does not know fails.
    virtual bool ParseBytes(const void* bytes, uint32_t length) = 0;
    // Back to the document's start: the top level, before its first element.
    virtual void ResetPos() = 0;
    // The next element of this name at the current level after the current position.
    virtual bool FindElem(const char16_t* name) = 0;
    virtual bool IntoElem() = 0;
    virtual bool OutOfElem() = 0;
    // The attribute of the current element into buffer (cut to capacity - 1 and terminated);
    // false, and an empty buffer, when the element or the attribute is missing.
    virtual bool GetAttrib(const char16_t* name, char16_t* buffer, uint32_t capacity) = 0;
    // The text of the current element, as GetAttrib.
    virtual bool GetData(char16_t* buffer, uint32_t capacity) = 0;
    // Why the last Load failed, as a phrase that follows the path in a log line: the file layer's
    // reason ("is missing", "refused: a symbolic link", "too large (N bytes)", ...) or "cannot be
    // read as XML"; empty after a Load that worked. Valid until the next Load.
    virtual const char16_t* GetLoadError() = 0;

protected:
    ~IXmlParserComponent() = default;
};

}  // namespace Rivlo
