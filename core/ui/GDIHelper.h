#pragma once
// Mix-in of a logic object C: bitmaps, icons and the hand cursor from the hall's resource
// manager (each given back to it, at the latest when the object goes), three cached fonts, memory
// drawing contexts, and registration of skinned controls with the hall's style manager.
// C is built on ILogicObjectImpl (host context, global objects, logger).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/sdk/GdiTypes.h"
#include "platform/sdk/IGDIResourceManager.h"
#include "platform/sdk/IHostContext.h"
#include "platform/sdk/ISkinControls.h"
#include "platform/sdk/IUIStyleManager.h"

// A memory drawing context with the bitmap selected into it.
struct MemDCRecord {
    HDC dc = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    HBITMAP bitmap = nullptr;
};

constexpr uint32_t kLoadBitmapLoggedFlags = 80;
constexpr int32_t kDefaultFontSize = 90;   // tenths of a point

template <class C>
class GDIHelper {
public:
    GDIHelper() { std::copy_n(u"\u5b8b\u4f53", 3, m_szFaceName); }   // the hall's default face
    GDIHelper(const GDIHelper&) = delete;
    GDIHelper& operator=(const GDIHelper&) = delete;

    virtual ~GDIHelper() {
        ReleaseAllIcons();
        ReleaseAllBitmaps();
        ReleaseAllBitmapsEx();
        ReleaseCursor();
        ReleaseAllMemDCs();
        ReleaseFonts();
    }

    // The style id this class registers its controls under (1, 2, 3 or 10).
    void SetUIStyleId(uint32_t styleId) { m_uiStyleId = styleId; }

    // --- Bitmaps, icons, cursor ------------------------------------------------------------------
    int32_t LoadBitmap(const char16_t* path, uint32_t flags, HBITMAP& out) {
        IGDIResourceManager* manager = Manager();
        if (!manager || !path) return 0;
        HBITMAP image = nullptr;
        if (!manager->LoadBitmap(OwnerPart(), path, flags, &image) || !image) return 0;
        out = image;
        return 1;
    }
    int32_t ReleaseBitmap(HBITMAP image) {
        IGDIResourceManager* manager = m_manager;
        if (!manager || !image) return 0;
        Forget(m_images, image);
        return manager->ReleaseBitmap(m_owner, image);
    }
    // Loads with flags 80 and keeps the image in the object's list; null (and a log line) on failure.
    HBITMAP LoadBitmapLogged(const char16_t* path) {
        HBITMAP image = nullptr;
        if (LoadBitmap(path, kLoadBitmapLoggedFlags, image) && image) {
            m_images.push_back(image);
            return image;
        }
        Owner().LogError(u"Load image error, path:%s", path ? path : u"");
        return nullptr;
    }
    int32_t LoadBitmapEx(const char16_t* path, HBITMAP& out, uint32_t parameter) {
        IGDIResourceManager* manager = Manager();
        if (!manager || !path) return 0;
        HBITMAP image = manager->LoadBitmapEx(OwnerPart(), path, parameter, 0);
        if (!image) return 0;
        out = image;
        return 1;
    }
    int32_t ReleaseBitmapEx(HBITMAP image) {
        IGDIResourceManager* manager = m_manager;
        if (!manager || !image) return 0;
        Forget(m_imagesEx, image);
        return manager->ReleaseBitmapEx(m_owner, image);
    }
    HBITMAP LoadBitmapExLogged(const char16_t* path, uint32_t parameter) {
        HBITMAP image = nullptr;
        if (LoadBitmapEx(path, image, parameter) && image) {
            m_imagesEx.push_back(image);
            return image;
        }
        Owner().LogError(u"Load image error, path:%s", path ? path : u"");
        return nullptr;
    }
    // The skin-bitmap load: the colour key shows through. Kept in the object's list.
    HBITMAP LoadSkinBitmap(const char16_t* path, COLORREF colourKey) {
        IGDIResourceManager* manager = Manager();
        HBITMAP image = manager && path ? manager->LoadSkinBitmap(OwnerPart(), path, colourKey) : nullptr;
        if (!image) {
            Owner().LogError(u"Load image error, path:%s", path ? path : u"");
            return nullptr;
        }
        m_skinImages.push_back(image);
        return image;
    }
    int32_t ReleaseSkinBitmap(HBITMAP image) {
        IGDIResourceManager* manager = m_manager;
        if (!manager || !image) return 0;
        Forget(m_skinImages, image);
        return manager->ReleaseSkinBitmap(m_owner, image);
    }
    // Kept in the object's icon list, given back at destruction.
    int32_t LoadIcon(const char16_t* path, uint32_t flags, HICON& out, int32_t width, int32_t height) {
        IGDIResourceManager* manager = Manager();
        if (!manager || !path) return 0;
        HICON icon = nullptr;
        if (!manager->LoadIcon(OwnerPart(), path, flags, &icon, width, height) || !icon) return 0;
        m_icons.push_back(icon);
        out = icon;
        return 1;
    }
    int32_t ReleaseIcon(HICON icon) {
        IGDIResourceManager* manager = m_manager;
        if (!manager || !icon) return 0;
        Forget(m_icons, icon);
        return manager->ReleaseIcon(m_owner, icon);
    }
    // The hand cursor, loaded once and kept.
    HCURSOR LoadCursor() {
        if (m_hCursor) return m_hCursor;
        IGDIResourceManager* manager = Manager();
        if (manager) m_hCursor = manager->LoadCursor(OwnerPart(), u"Common\\cursor\\hand.cur");
        return m_hCursor;
    }
    int32_t ReleaseCursor() {
        if (!m_hCursor) return 0;
        int32_t result = m_manager ? m_manager->ReleaseCursor(m_owner, m_hCursor) : 0;
        m_hCursor = nullptr;
        return result;
    }
    void ReleaseAllBitmaps() { GiveAll(m_images, &IGDIResourceManager::ReleaseBitmap); }
    void ReleaseAllBitmapsEx() {
        GiveAll(m_imagesEx, &IGDIResourceManager::ReleaseBitmapEx);
        GiveAll(m_skinImages, &IGDIResourceManager::ReleaseSkinBitmap);
    }
    void ReleaseAllIcons() { GiveAll(m_icons, &IGDIResourceManager::ReleaseIcon); }

    // --- Memory drawing contexts -----------------------------------------------------------------
    // A context compatible with reference holding a new bitmap of the size, kept under key.
    MemDCRecord* CreateMemDC(uint32_t key, HDC reference, int32_t width, int32_t height) {
        auto it = m_memDCs.find(key);
        if (it != m_memDCs.end()) ReleaseMemDC(it->second);
        MemDCRecord record;
        record.dc = win::CreateCompatibleDC(reference);
        record.bitmap = win::CreateCompatibleBitmap(reference, width, height);
        if (!record.dc || !record.bitmap) {
            ReleaseMemDC(record);
            m_memDCs.erase(key);
            return nullptr;
        }
        record.oldBitmap = win::SelectObject(record.dc, record.bitmap);
        m_memDCs[key] = record;
        return &m_memDCs[key];
    }
    void ReleaseMemDC(MemDCRecord& record) {
        if (record.dc && record.oldBitmap) win::SelectObject(record.dc, record.oldBitmap);
        if (record.dc) win::DeleteDC(record.dc);
        if (record.bitmap) win::DeleteObject(record.bitmap);
        record = MemDCRecord();
    }
    void ReleaseAllMemDCs() {
        for (auto& entry : m_memDCs) ReleaseMemDC(entry.second);
        m_memDCs.clear();
    }

    // --- Fonts -----------------------------------------------------------------------------------
    // size in tenths of a point; the face is cut to 31 characters. Deleted by the caller.
    static HFONT CreateFont(int32_t size, const char16_t* face, bool bold, bool underline, bool strikeOut,
                            bool italic) {
        LOGFONTW font;
        font.lfHeight = -(size * 96 / 720);
        font.lfWeight = bold ? FW_BOLD : 0;
        font.lfUnderline = underline ? 1 : 0;
        font.lfStrikeOut = strikeOut ? 1 : 0;
        font.lfItalic = italic ? 1 : 0;
        font.lfCharSet = DEFAULT_CHARSET;
        if (face) {
            size_t n = 0;
            while (n < 31 && face[n]) ++n;
            std::copy_n(face, n, font.lfFaceName);
            font.lfFaceName[n] = 0;
        }
        return win::CreateFontIndirectW(&font);
    }
    // The 9-point plain font; the first call keeps the face (null keeps the stored one).
    HFONT GetFont(const char16_t* face = nullptr) {
        if (m_hFont) return m_hFont;
        if (face) {
            size_t n = 0;
            while (n < 259 && face[n]) ++n;
            std::copy_n(face, n, m_szFaceName);
            m_szFaceName[n] = 0;
        }
        m_hFont = CreateFont(kDefaultFontSize, m_szFaceName, false, false, false, false);
        return m_hFont;
    }
    HFONT GetUnderlineFont() {
        if (!m_hUnderlineFont) m_hUnderlineFont = CreateFont(kDefaultFontSize, m_szFaceName, false, true, false, false);
        return m_hUnderlineFont;
    }
    HFONT GetBoldFont() {
        if (!m_hBoldFont) m_hBoldFont = CreateFont(kDefaultFontSize, m_szFaceName, true, false, false, false);
        return m_hBoldFont;
    }
    void ReleaseFonts() {
        for (HFONT* font : {&m_hFont, &m_hUnderlineFont, &m_hBoldFont}) {
            if (*font) win::DeleteObject(*font);
            *font = nullptr;
        }
    }
    const char16_t* GetFaceName() const { return m_szFaceName; }

    // --- Style registration ----------------------------------------------------------------------
    // Registers the control's second part under this class's style id.
    int32_t RegisterUIStyle(ISkinWindow* control, uint32_t parameter) {
        return RegisterUIStylePart(control ? control->GetStylePart(1) : nullptr, m_uiStyleId, parameter);
    }
    int32_t RegisterUIStylePart(void* part, uint32_t styleId, uint32_t parameter) {
        IUIStyleManager* manager = StyleManager();
        if (!manager) {
            Owner().LogError(u"Get GlobalInterface of UIStyleManager failed.");
            return 0;
        }
        if (!part) {
            Owner().LogError(u"The object to register uistyle is null.");
            return 0;
        }
        return manager->RegisterUIStyle(part, styleId, parameter);
    }
    int32_t UnregisterUIStyle(ISkinWindow* control) {
        return UnregisterUIStylePart(control ? control->GetStylePart(1) : nullptr);
    }
    int32_t UnregisterUIStylePart(void* part) {
        IUIStyleManager* manager = StyleManager();
        if (!manager) {
            Owner().LogError(u"Get GlobalInterface of UIStyleManager failed.");
            return 0;
        }
        if (!part) {
            Owner().LogError(u"The object to unregister is null.");
            return 0;
        }
        return manager->UnregisterUIStyle(part);
    }

protected:
    C& Owner() { return *static_cast<C*>(this); }
    IObject* OwnerPart() { return Owner().ObjectPart(); }
    // The manager of the owner's context. It and the owner are remembered: whatever is loaded
    // goes back there, also from the destructor, when the owner's other parts are gone.
    IGDIResourceManager* Manager() {
        IHostContext* context = Owner().HostContext();
        IGDIResourceManager* manager = context ? context->GetGDIResourceManager() : nullptr;
        if (manager && !m_manager) {
            m_manager = manager;
            m_owner = OwnerPart();
        }
        return manager == m_manager ? manager : nullptr;
    }
    IUIStyleManager* StyleManager() { return Owner().template GetGlobalObject<IUIStyleManager>(kUIStyleManagerId); }

private:
    template <class H>
    static void Forget(std::vector<H>& list, H handle) {
        auto it = std::find(list.begin(), list.end(), handle);
        if (it != list.end()) list.erase(it);
    }
    template <class H>
    void GiveAll(std::vector<H>& list, int32_t (IGDIResourceManager::*give)(IObject*, H)) {
        std::vector<H> held;
        held.swap(list);
        if (!m_manager) return;   // nothing was ever loaded through a manager
        for (H handle : held)
            if (handle) (m_manager->*give)(m_owner, handle);
    }

    char16_t m_szFaceName[260] = {};
    HFONT m_hFont = nullptr;
    HFONT m_hUnderlineFont = nullptr;
    HFONT m_hBoldFont = nullptr;
    HCURSOR m_hCursor = nullptr;
    uint32_t m_uiStyleId = 1;
    std::vector<HBITMAP> m_images;
    std::vector<HBITMAP> m_imagesEx;
    std::vector<HBITMAP> m_skinImages;
    std::vector<HICON> m_icons;
    std::map<uint32_t, MemDCRecord> m_memDCs;
    IGDIResourceManager* m_manager = nullptr;
    IObject* m_owner = nullptr;
};
