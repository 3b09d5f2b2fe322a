#pragma once

namespace social {

// The stored login kind ("LoginType") of a social-network sign-in.
inline constexpr int kSocialNetworkLogin = 1;

// An invite control: a player signed in through the social network sends an app invite
// (FacebookPost::InviteToApp); anyone else sees the popup on top closed and the popup that
// offers the social-network sign-in.
void InviteToApp();

}  // namespace social
