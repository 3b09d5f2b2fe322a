#pragma once

// Registers the components of the buddies tab, the buddy-request popup, the join-buddy popup,
// the invite controls and the achievements page with their layout fields and handlers.
void RegisterBuddyComponents();
