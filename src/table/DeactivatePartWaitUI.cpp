/*
 * Switches the listed objects together in all-in rooms, skipping entries left empty.
 */
#include "table/DeactivatePartWaitUI.h"

void DeactivatePartWaitUI::SetListActive(bool active) {
    if (!context().IsAllInRoom()) return;
    for (const auto& object : deactivateList)
        if (object) object->SetActive(active);
}
