#pragma once
// The own player's avatar in a tip window: the hall's avatar show (Figurel.dll 0x24001) drawing
// it in a container window, and the avatar flag it is drawn with (1 when the word at byte 3672 of
// the own avatar profile is 1, or when there is no profile; 0 otherwise). A refreshed profile
// draws the avatar again only when the flag changed.
//
//   m_avatar.ReadFlag(idento);                                   // at the tip's start
//   if (!m_avatar.Show(*this, container->GetHWND(), idento->GetUin())) return false;
//   ...
//   void OnBaseInfoRefreshed() { m_avatar.Refresh(idento); }
//   m_avatar.Reset();                                            // closes and releases the show
#include <cstdint>

#include "core/framework/HostObject.h"
#include "platform/sdk/IGameShowWrapper.h"
#include "platform/sdk/Types.h"

class IIdentoManager;

class OwnAvatarShow {
public:
    static constexpr int32_t kAvatarX = -13, kAvatarY = -24;

    // Where the avatar is drawn in the container (default kAvatarX, kAvatarY) and, when width is
    // above 0, the size the show is given before it draws.
    void SetPlacement(int32_t x, int32_t y, int32_t width = 0, int32_t height = 0) {
        m_x = x, m_y = y, m_width = width, m_height = height;
    }

    static int32_t FlagOf(IIdentoManager* idento);

    void ReadFlag(IIdentoManager* idento) { m_flag = FlagOf(idento); }
    int32_t Flag() const { return m_flag; }
    IGameShowWrapper* get() const { return m_show.get(); }

    // Makes the show (an earlier one goes first), attaches it to the container and draws the
    // avatar of uin with the flag; false when it cannot be made or attached (what was made is
    // kept for Reset).
    template <class Owner>
    bool Show(Owner& owner, HWND container, uint32_t uin) {
        m_show.Reset();
        m_uin = uin;
        IGameShowWrapper* show = nullptr;
        if (!owner.CreateModuleObject(kGameShowWrapperModule, kGameShowWrapperClassId, show)) return false;
        m_show.Reset(owner.HostContext(), show);
        if (!show->Attach(container, 1, 0)) return false;
        show->SetShowValue12(1);
        show->SetShowValue28(1);
        if (m_width > 0) show->SetShowSize(m_width, m_height);
        (void)show->ShowAvatar(m_x, m_y, uin, m_flag);
        return true;
    }

    // The profile was refreshed: the flag read again, the avatar drawn again when it changed and
    // there are a show and a UIN.
    void Refresh(IIdentoManager* idento);

    void Reset() { m_show.Reset(); }

private:
    HostObject<IGameShowWrapper> m_show{[](IGameShowWrapper* show) { show->Close(); }};
    uint32_t m_uin = 0;
    int32_t m_flag = 1;
    int32_t m_x = kAvatarX, m_y = kAvatarY;
    int32_t m_width = 0, m_height = 0;
};
