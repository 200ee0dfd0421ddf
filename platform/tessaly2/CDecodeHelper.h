#pragma once
#include <boost/weak_ptr.hpp>
#include <cstdint>

#include "platform/sdk/IDecodeHelper.h"

namespace tessaly2 {

// Reads an attached payload front to back; see IDecodeHelper for the encoding.
class CDecodeHelper final : public IDecodeHelper {
public:
    CDecodeHelper();
    virtual ~CDecodeHelper();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override;
    void Release() override { delete this; }
    void SetSelfReference(boost::shared_ptr<IObject> self) override { m_self = self; }

    bool Attach(const void* bytes, uint32_t limit) override;
    void Detach() override;
    bool ReadU8(uint8_t* out) override;
    bool ReadU32(uint32_t* out) override;
    bool ReadU16(uint16_t* out) override;
    bool ReadU64(uint64_t* out) override;
    uint32_t GetConsumed() override { return m_offset; }
    void Reserved11() override {}
    void Reserved12() override {}
    void Reserved13() override {}
    void Reserved14() override {}
    bool ReadText(char16_t* destination, uint32_t capacity) override;
    bool ReadBytes(void* destination, uint32_t count) override;
    bool Skip(uint32_t count) override;

private:
    bool Fits(uint32_t count) const;
    uint64_t ReadBigEndian(uint32_t width);

    const uint8_t* m_bytes = nullptr;
    uint32_t m_limit = 0;
    uint32_t m_offset = 0;
    boost::weak_ptr<IObject> m_self;
};

}  // namespace tessaly2
