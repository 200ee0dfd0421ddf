#pragma once
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IEncodeHelper.h"

namespace tessaly2 {

// Writes the encoding IDecodeHelper reads into an attached buffer.
class CEncodeHelper final : public IEncodeHelper {
public:
    CEncodeHelper();
    virtual ~CEncodeHelper();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override;
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    bool Attach(void* buffer, uint32_t capacity) override;
    void Detach() override;
    bool WriteU8(uint8_t value) override { return WriteBigEndian(value, 1); }
    bool WriteU32(uint32_t value) override { return WriteBigEndian(value, 4); }
    bool WriteU16(uint16_t value) override { return WriteBigEndian(value, 2); }
    bool WriteU64(uint64_t value) override { return WriteBigEndian(value, 8); }
    uint32_t GetWritten() override { return m_offset; }
    bool WriteText(const char16_t* text) override;

private:
    bool WriteBigEndian(uint64_t value, uint32_t width);

    uint8_t* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_offset = 0;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace tessaly2
