#pragma once

#include "engine/object/Component.h"

// The club pages' popups. The popup manager only tests whether a held popup carries one of them,
// to reorder or destroy club pages when another club page or a message is opened.
class JoinClub : public engine::Component {};
class CreateClub : public engine::Component {};
class CreateJoinClubPage : public engine::Component {};
