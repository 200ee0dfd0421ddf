#pragma once
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IScriptArgumentReader.h"

struct VARIANT;

namespace tessaly2 {

// Reads the attached script values in place; a text is read up to its terminator and never past
// what the caller asks for.
class CScriptArgumentReader final : public IScriptArgumentReader {
public:
    CScriptArgumentReader();
    virtual ~CScriptArgumentReader();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return kScriptArgumentReaderClassId; }
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    bool Attach(const void* arguments, int32_t count) override;
    void Detach() override;
    int32_t GetCount() override { return m_count; }
    bool GetNumber(int32_t index, int32_t* out) override;
    bool GetText(int32_t index, char16_t* buffer, uint32_t capacity) override;

private:
    const VARIANT* Entry(int32_t index) const;

    const VARIANT* m_values = nullptr;
    int32_t m_count = 0;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace tessaly2
