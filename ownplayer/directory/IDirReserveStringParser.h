/*
 * Declares the interface through which a directory entry's reserve string is loaded and then
 * queried: Initialize takes the text, and the getters take none of their own, so they answer for
 * the string given there.
 */
#pragma once
// The reserve string of a game-directory entry: fields separated by '$'.
#include <cstdint>

#include "ownplayer/directory/ComPkgList.h"
#include "platform/sdk/ILogicObject.h"

constexpr uint32_t kDirReserveStringParserClassId = 0x9041;

class IDirReserveStringParser : public ILogicObject {
public:
    virtual bool Initialize(const char16_t* reserveString) = 0;
    virtual void Finalize() = 0;
    virtual bool GetSID(uint32_t* out) = 0;
    virtual uint32_t GetGuideNumber79() = 0;
    virtual uint32_t GetAppId() = 0;
    virtual bool GetComPkgList(ComPkgList* list) = 0;
    virtual bool HasGuideField42() = 0;
    virtual uint32_t GetGuideNumber4() = 0;
    virtual bool HasGuideField47() = 0;
    virtual bool HasGuideField49() = 0;
    virtual bool HasGuideField62() = 0;
    virtual bool HasGuideField73() = 0;
    virtual uint32_t GetGuideNumber73() = 0;
    virtual uint32_t GetGuideColour() = 0;
    virtual uint32_t GetGuideNumber91() = 0;
    virtual uint32_t GetGuideNumber96() = 0;
    virtual bool GetGuideField95(uint32_t* out) = 0;
    virtual bool HasGuideField104() = 0;
    virtual uint32_t GetGuideNumber104() = 0;

protected:
    // Protected, so code that holds only this interface cannot delete the object through it.
    ~IDirReserveStringParser() = default;
};
