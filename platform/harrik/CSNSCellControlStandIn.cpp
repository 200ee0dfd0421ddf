/*
 * Builds cell renderers for the Kelmar2 catalogue, counts the live ones and reads back the data
 * word with which a list row was drawn.
 */
#include "platform/harrik/CSNSCellControlStandIn.h"

#include <atomic>

#include "platform/bantry/SkinControls.h"
#include "platform/kelmar2/ObjectCatalogue.h"

namespace harrik {
namespace {
std::atomic<size_t> g_live{0};
}

CSNSCellControlStandIn::CSNSCellControlStandIn() { ++g_live; }
CSNSCellControlStandIn::~CSNSCellControlStandIn() { --g_live; }

void CSNSCellControlStandIn::SetCellImages(const SNSCellImages* cellImages, ISkinList* cellList) {
    images = cellImages;
    list = cellList;
}

const SNSCellData* DrawnRow(ISkinList* list, int32_t row) {
    if (!bantry::DrawListRow(list, row)) return nullptr;
    // The state is read only once the draw has succeeded, because drawing can add this row's
    // renderer and data.
    bantry::SkinState* state = bantry::StateOf(static_cast<ISkinWindow*>(list));
    auto renderer = state->renderers.find(row);
    auto data = state->itemData.find(row);
    // The cast also fails on a null renderer, so a row with none, or with one of another class,
    // answers null before its untyped data word is cast.
    if (renderer == state->renderers.end() || !dynamic_cast<CSNSCellControlStandIn*>(renderer->second) ||
        data == state->itemData.end())
        return nullptr;
    return static_cast<const SNSCellData*>(data->second);
}

size_t LiveRendererCount() { return g_live.load(); }

void Install() {
    kelmar2::RegisterClass(kHarrikModuleName, kSNSCellControlUIClassId,
                           [](IObject*) -> IObject* { return new CSNSCellControlStandIn(); });
}

void Uninstall() { kelmar2::UnregisterClass(kHarrikModuleName, kSNSCellControlUIClassId); }

}  // namespace harrik
