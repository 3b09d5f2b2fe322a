#include "table/DeactivatePartWaitUI.h"

#include "table/RoomContext.h"

void DeactivatePartWaitUI::SetListActive(bool active) {
    if (!room::IsAllInRoom()) return;
    for (const auto& object : deactivateList)
        if (object) object->SetActive(active);
}
