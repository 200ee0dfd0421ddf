// Directory reserve, guide, show-id and server strings and grey-release rules come from the hall's
// game directory and configuration: any text goes through every parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ownplayer/directory/CDirReserveStringParser.h"
#include "ownplayer/directory/CRoomGuideStringParser.h"
#include "ownplayer/directory/CStrategyStringParser.h"
#include "ownplayer/directory/CUnifyEntranceReserveStringParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit) text.push_back(unit);
    }

    CRoomGuideStringParser guide;
    guide.Initialize();
    guide.Parse(text.c_str());
    guide.SetRoomShowID(text.c_str());
    uint8_t blob[64];
    guide.GetRoomBlob(blob, 64);
    guide.GetColour();
    guide.GetField73Number();
    uint32_t number = 0;
    guide.GetField2Number(&number);

    CDirReserveStringParser reserve;  // without a host context: no room parser
    reserve.Initialize(text.c_str());
    reserve.GetSID(&number);
    reserve.GetAppId();
    ComPkgList list;
    reserve.GetComPkgList(&list);
    reserve.GetGuideNumber79();

    CUnifyEntranceReserveStringParser entrance;
    entrance.SetServerList(entrance.SplitReserveString(text.c_str()));
    entrance.SetServerList(text.c_str());
    entrance.PickRandomServer();

    CStrategyStringParser strategy;
    strategy.CheckStrategy(12345, 3, text.c_str());
    strategy.CheckStrategy(1, 1, strategy.SplitReserveString(text.c_str()));
    return 0;
}
