#include "core/links/ClickReportTags.h"

namespace ClickReportTags {
namespace {

// Built once, read only; numbers 27 and 28 share one text.
constexpr const char16_t* kTags[kCount] = {
    u"",  // 0
    u"OXA.HALL.TOUXIANG",  // 1
    u"OXA.HALL.XINXI",  // 2
    u"OXA.HALL.TOUXIANGTIPS",  // 3
    u"OXA.HALL.GAMETOUXIANG",  // 4
    u"OXA.HALL.GAMETOUXIANGTIPS",  // 5
    u"OXA.HALL.GAMETOUXIANGTIPS.#APPID#",  // 6
    u"OXA.HALL.SET",  // 7
    u"OXA.HALL.ZILIAO",  // 8
    u"OXA.HALL.HONOR",  // 9
    u"OXA.HALL.SHOP",  // 10
    u"OXA.HALL.SHOP.AD",  // 11
    u"OXA.HALL.GOUWUCHE",  // 12
    u"OXA.HALL.SHOPPING",  // 13
    u"OXA.HALL.SHOPPINGAD",  // 14
    u"OXA.HALL.GOUWUKUANG",  // 15
    u"OXA.HALL.CLEAN.GOUWUCHE",  // 16
    u"OXA.HALL.CLEAN.GOUWUKUANG",  // 17
    u"OXA.HALL.CLEAN.USE",  // 18
    u"OXA.HALL.CLEAN.USETIPS",  // 19
    u"OXA.HALL.GLIMBIT.GOUMAIKUANG",  // 20
    u"OXA.HALL.JFFAIL.FQD",  // 21
    u"OXA.HALL.JFBJFJ.FQD",  // 22
    u"OXA.HALL.JFBJZZ.FQD",  // 23
    u"OXA.HALL.JFBJZZ.QD",  // 24
    u"OXA.HALL.JFFAIL.QD",  // 25
    u"OXA.HALL.TIREN.FQD",  // 26
    u"OXA.HALL.TIREN.DTG.DT",  // 27
    u"OXA.HALL.TIREN.DTG.DT",  // 28
    u"OXA.HALL.TIREN.TDJ10T15.DT",  // 29
    u"OXA.HALL.TIREN.JDTFT",  // 30
    u"OXA.HALL.TIREN.JSVR",  // 31
    u"OXA.HALL.BEITI.JDTFT",  // 32
    u"OXA.HALL.BEITI.JSVR",  // 33
    u"OXA.HALL.FREESHOP.TISHI",  // 34
    u"OXA.HALL.MYSHOP.AD",  // 35
    u"OXA.HALL.MYSHOP.TISHI",  // 36
    u"OXA.HALL.FREESHOP.TIPS",  // 37
    u"OXA.HALL.MYSHOP.NOTQUELLIS",  // 38
    u"OXA.HALL.MYSHOP.TIPS",  // 39
    u"OXA.HALL.SHOP.DAOJU",  // 40
    u"OXA.HALL.SHOP.DAOJUHH",  // 41
    u"OXA.HALL.SHOP.DAOJUQD",  // 42
    u"OXA.HALL.SHOP.DAOJUNF",  // 43
    u"OXA.HALL.PINGBI.NOTQD",  // 44
    u"OXA.HALL.PINGBI.NOTLV7",  // 45
    u"OXA.HALL.PINGBI.SELF",  // 46
    u"OXA.HALL.PINGBI.ERROR",  // 47
    u"OXA.HALL.FRIENDS.TIPS",  // 48
    u"OXA.HALL.TICARD.TIRENFAIL",  // 49
    u"OXA.HALL.TISHI.MAKEFRIENDS",  // 50
    u"OXA.HALL.TISHI",  // 51
    u"OXA.HALL.TISHI.FRIENDSLIMIT",  // 52
    u"OXA.HALL.TISHI.ATTENTIONLIMIT",  // 53
    u"OXA.HALL.TISHI.BLACKLISTLIMIT",  // 54
    u"OXA.HALL.TISHI.FRIENDSSEND",  // 55
    u"OXA.HALL.BIAOQING.QUELLISUSE",  // 56
    u"OXA.HALL.BIAOQING.NOTQUELLISUSE",  // 57
    u"OXA.HALL.SHOW.NOTQUELLISUSE",  // 58
    u"OXA.HALL.BIAOQING.NOTQUELLISUSE.YXN",  // 59
    u"OXA.HALL.BIAOQING.QUELLISUSE.YXN",  // 60
    u"OXA.HALL.FAYAN.DTQD",  // 61
    u"OXA.HALL.FAYAN.DTYEAR",  // 62
    u"OXA.HALL.LABA.DTQD",  // 63
    u"OXA.HALL.LABA.DTYEAR",  // 64
    u"OXA.HALL.HAOYOU",  // 65
    u"OXA.HALL.LABA.DTHHB",  // 66
    u"OXA.HALL.FAYAN.DTHHB",  // 67
    u"OXA.HALL.SKIN.KAITONG",  // 68
    u"OXA.HALL.SKIN.HUANFU",  // 69
    u"OXA.HALL.SKIN.MANYOU",  // 70
    u"OXA.HALL.LABA.DTSP",  // 71
    u"OXA.HALL.FAYAN.DTSP",  // 72
    u"OXA.HALL.BIAOQING.NOTQUELLIS",  // 73
    u"OXA.HALL.BIAOQING.KT",  // 74
    u"OXA.HALL.TOUXIANGSET.WENZI",  // 75
    u"OXA.HALL.TOUXIANGSET.BUTTON",  // 76
    u"OXA.HALL.SHOP.QDICON",  // 77
    u"OXA.HALL.SHOP.HHBICON",  // 78
};

}  // namespace

const char16_t* GetTag(uint32_t number) { return number < kCount ? kTags[number] : nullptr; }

}  // namespace ClickReportTags
