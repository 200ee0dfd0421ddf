#pragma once
// The smallest layouts another player's detail panel opens in: its window (every control it fills)
// and the hall's main view with the VIP button group it copies. Shared by its tests and its fuzz
// target.
//
//   drive.PutFile("Lumora/UI/othersdetailpanel.kiv", panelstest::kOthersPanelLayout);
//   drive.PutFile("Lumora/UI/LumoraMainUI.kiv", panelstest::kOthersPanelMainLayout);

namespace panelstest {

constexpr const char* kOthersPanelLayout = R"(<kiv><view name="OthersDetailPanel" width="420" height="360">
  <label name="PlayerDetailInfo_title"/>
  <box name="Box_Others_Ctrl_Btn" visible="0"><textbtn name="TextBtn_Close"/></box>
  <hyperlink name="HyperLink_SendImage" visible="0"/>
  <container name="WndContainer_Avatar" x="10" y="30" width="120" height="160"/>
  <label name="Label_UIN_Num"/>
  <label name="Label_Nick_Text"/><label name="Label_GameFeeling_Text"/><label name="Label_Gender_Text"/>
  <label name="Label_Age_Text"/><label name="Label_Region_Text"/><label name="Label_Constellation_Text"/>
  <label name="Label_Zodiac_Text"/><label name="Label_BloodType_Text"/>
  <box name="Box_VipBtn_Ctrl"/>
  <box name="Box_Level_Row"><box name="Box_Plat_Level"/></box>
</view></kiv>)";

constexpr const char* kOthersPanelMainLayout = R"(<kiv><view name="Main"/>
<box name="Control_VipBtn_Group"><box name="Box_VipBtn_Group"/></box></kiv>)";

}  // namespace panelstest
