#pragma once
// Stand-in of the hall's resource manager (host context operation 7). Images, icons and cursors
// are read from files under the resource folder (the hall's folder + "Res\" unless set), texts
// come from LMString.dll. It remembers which owner holds each handle, refuses to take back what
// it did not hand out, and keeps a journal of loads and releases for tests.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/IGDIResourceManager.h"

namespace gdi {

class CGDIResourceManager : public IGDIResourceManager {
public:
    enum class Kind { Bitmap, BitmapEx, SkinBitmap, Icon, Cursor };
    struct JournalEntry {
        bool load;            // false: a release
        Kind kind;
        IObject* owner;
        void* handle;
        std::u16string path;  // loads only
    };

    CGDIResourceManager() = default;
    CGDIResourceManager(const CGDIResourceManager&) = delete;
    CGDIResourceManager& operator=(const CGDIResourceManager&) = delete;
    virtual ~CGDIResourceManager();

    int32_t IsValid() override { return 1; }
    uint32_t GetClassID() override { return 0x70001; }
    void Release() override {}   // the hall owns it
    void SetSelfReference(boost::shared_ptr<IObject>) override {}

    int32_t LoadBitmap(IObject* owner, const char16_t* path, uint32_t flags, HBITMAP* out) override;
    int32_t ReleaseBitmapEx(IObject* owner, HBITMAP image) override;
    HBITMAP LoadBitmapEx(IObject* owner, const char16_t* path, uint32_t parameter, uint32_t reserved) override;
    HBITMAP LoadSkinBitmap(IObject* owner, const char16_t* path, COLORREF colourKey) override;
    int32_t LoadIcon(IObject* owner, const char16_t* path, uint32_t flags, HICON* out, int32_t width,
                     int32_t height) override;
    int32_t ReleaseSkinBitmap(IObject* owner, HBITMAP image) override;
    HCURSOR LoadCursor(IObject* owner, const char16_t* path) override;
    int32_t LoadString(IObject* owner, uint32_t stringId, const char16_t* library, char16_t* buffer,
                       uint32_t capacity) override;
    int32_t ReleaseBitmap(IObject* owner, HBITMAP image) override;
    int32_t ReleaseIcon(IObject* owner, HICON icon) override;
    int32_t ReleaseCursor(IObject* owner, HCURSOR cursor) override;
    void Reserved15() override {}
    void Reserved16() override {}
    void Reserved17() override {}
    void Reserved18() override {}
    void Reserved19() override {}
    void Reserved20() override {}
    void Reserved21() override {}
    void Reserved22() override {}
    void Reserved23() override {}
    int32_t FormatOwnerString(IObject* owner, uint32_t stringId, char16_t* buffer, uint32_t capacity,
                              const crt::FormatArg* args, size_t count) override;
    int32_t FormatString(uint32_t stringId, char16_t* buffer, uint32_t capacity, const crt::FormatArg* args,
                         size_t count) override;

    // The folder relative paths are read from (Windows form, ending in "\"); empty: hall folder + "Res\".
    void SetResourceFolder(std::u16string folder) { m_folder = std::move(folder); }
    std::u16string ResolvePath(const char16_t* path) const;

    // What an owner (or everyone, for null) still holds.
    size_t Outstanding(IObject* owner = nullptr) const;
    size_t Outstanding(Kind kind) const;
    const std::vector<JournalEntry>& Journal() const { return m_journal; }
    void ClearJournal() { m_journal.clear(); }
    // Loads that fail from now on, whatever the file (tests of failure paths).
    void SetFailLoads(bool fail) { m_failLoads = fail; }

private:
    struct Held {
        Kind kind;
        IObject* owner;
    };
    void* Load(IObject* owner, Kind kind, const char16_t* path, int32_t width, int32_t height, COLORREF key,
               bool useKey);
    int32_t Give(IObject* owner, Kind kind, void* handle, const char16_t* operation);

    std::u16string m_folder;
    std::map<void*, Held> m_held;
    std::vector<JournalEntry> m_journal;
    bool m_failLoads = false;
};

}  // namespace gdi
