#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "social/ClubServer.h"
#include "ui/screens/ClubPages.h"

// The club start page: a player in no club sees the ways in (create one, find one to join); a
// player in a club sees its name and emblem, whose tap opens the club manager, and a leave
// button. The page reads the player's club once, when it starts.
class ClubStartPage : public CreateJoinClubPage {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::GameObject> inClubState;
    engine::Ref<engine::GameObject> withoutClubState;
    engine::Ref<engine::ui::Text> clubName;
    engine::Ref<engine::GameObject> clubImage;

    // What the page asks of the client (LiveClubServer when not handed one).
    ClubServer server;

    void ShowProClubManager();  // the emblem's tap
    void OpenCreateClub();      // the create button
    void OpenFindClub();        // the find and join buttons
    // The leave button: the player leaves his club; the page shows the ways in once the server
    // has let him go, and a refusal is told. A second tap while one is under way does nothing.
    void Leave();
    bool Leaving() const { return leaving_; }

  protected:
    void Start() override;

  private:
    void ShowInClub(bool inClub);
    bool leaving_ = false;
};
