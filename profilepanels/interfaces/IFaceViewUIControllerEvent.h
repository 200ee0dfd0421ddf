#pragma once
#include <cstdint>

#include "platform/sdk/IEvent.h"

class IFaceViewUIController;

// A click on a cell's picture (failed 0) or on its failure image (failed 1); index is the cell's
// number on the shown page.
class IFaceViewUIControllerEvent : public IEvent {
public:
    virtual void OnFaceClicked(IFaceViewUIController* view, int32_t failed, int32_t index) = 0;

protected:
    ~IFaceViewUIControllerEvent() = default;
};
