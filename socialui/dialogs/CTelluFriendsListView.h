#pragma once
// One page of the messenger-friends picker (class 0x908a): a skinned list on a multi-list page
// with a row per friend of one messenger group (check box, face, name), keyed by UIN. A friend
// already among the friends is checked and locked; a click on any other row toggles its check.
//
//   page->Initialize(multiList, groupNumber, pageIndex);
//   page->SetFriendCheckedOrAdd(uin, isFriend);
//   page->AddFriend(uin, nick, faceId);
//   page->GetCheckedFriends(&list);     // the newly checked, for OK
#include <cstdint>
#include <map>

#include "core/framework/IEventImpl.h"
#include "core/framework/IEventProducerImpl.h"
#include "core/framework/ILogicObjectImpl.h"
#include "core/ui/GDIHelper.h"
#include "core/ui/StyledSkinControl.h"
#include "platform/sdk/ISkinControls.h"
#include "socialui/interfaces/ITelluFriendsListView.h"
#include "socialui/interfaces/ITelluFriendsListViewEvent.h"

class CTelluFriendsListView final
    : public ILogicObjectImpl<
          kTelluFriendsListViewClassId, 1, CTelluFriendsListView,
          IEventProducerImpl<CTelluFriendsListView, ITelluFriendsListViewEvent, ITelluFriendsListView>>,
      public GDIHelper<CTelluFriendsListView> {
public:
    static constexpr const char16_t* kLogSwitch = kModuleLogSwitch;
    static constexpr const char16_t* kLogCategory = u"SNSSystem CTelluFriendsListView";
    static constexpr size_t kNameUnits = 39;
    // The check images by index in the list's images.
    enum CheckImage : int32_t { kUnchecked = 0, kChecked = 1, kLockedChecked = 2 };

    ~CTelluFriendsListView() override;

    bool Initialize(ISkinMultiList* multiList, uint8_t groupNumber, int32_t listIndex) override;
    void Uninitialize() override;
    int32_t GetGroupIndex() override { return m_listIndex; }
    ISkinList* GetSkinList() override { return m_list.get(); }
    bool SetFriendChecked(uint32_t uin, bool state) override;
    void SetFriendCheckedOrAdd(uint32_t uin, bool state) override;
    void AddFriend(uint32_t uin, const char16_t* name, uint16_t faceId) override;
    bool GetCheckedFriends(CheckedFriendList* list) override;

    // What tests read: a row by UIN (null when not listed).
    struct Row {
        int32_t row;
        bool checked;
        bool locked;
        uint32_t faceImage;  // the face list's image id for the friend's face
    };
    const Row* RowForTesting(uint32_t uin) const;
    uint8_t GroupNumberForTesting() const { return m_groupNumber; }
    HIMAGELIST ImagesForTesting() const { return m_images; }

private:
    class ListSink final : public Sink<ISkinListEvent> {
    public:
        using Sink::Sink;
        void OnItemClick(ISkinList*, int32_t index) override { owner().OnRowClick(index); }
        void OnItemDoubleClick(ISkinList*, int32_t) override {}
        void OnGetItem(ISkinList*, SkinListItem*) override {}
    };

    bool LoadCheckImages();
    bool CreateList();
    Row& AddRow(uint32_t uin);
    void ShowCheck(const Row& row);
    void OnRowClick(int32_t index);

    ListSink m_listSink{this};

    ISkinMultiList* m_multiList = nullptr;  // borrowed
    uint8_t m_groupNumber = 0;
    int32_t m_listIndex = -1;
    HIMAGELIST m_images = nullptr;
    std::map<uint32_t, Row> m_rows;      // by UIN
    std::map<int32_t, uint32_t> m_uins;  // by list row
    StyledSkinControl<ISkinList> m_list{&m_listSink};
};
