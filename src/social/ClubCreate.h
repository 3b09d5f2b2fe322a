#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "social/ClubServer.h"
#include "ui/screens/ClubPages.h"
#include "ui/widgets/PagedCarousel.h"

class CreateClubWindow;

// One badge slot of the create-club window: the picture it shows and its two-state toggle.
class ClubBadge : public engine::Component {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::GameObject> picture;

    std::string pic;  // the file name of the picture now in the slot
    engine::Ref<CreateClubWindow> window;

    // The toggle's change: at most one badge of the window is on, and the window's choice
    // names it or is empty.
    void OnToggle(bool on);
};

// The create-club window: the club's name, its badge chosen on a carousel of the server's
// pictures, 4 a page, and the create and close buttons. Create sends the request and closes the
// window at once; the reply's end (the start page, the wall post, or the refusal told) does not
// need the window.
class CreateClubWindow : public CreateClub {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::InputField> clubName;
    engine::Ref<PagedCarousel> carousel;
    int columCount = clubs::kPageSize;
    std::string emptyNameErrMsg = "Please enter the club's name";
    std::string emptyClubErrMsg = "Please choose the club's badge";

    ClubServer server;  // LiveClubServer when not handed one

    const std::string& clubPic() const { return clubPic_; }
    const std::vector<std::string>& images() const { return images_; }

    void SetImagesPaths(const std::string& reply);
    // The arrows (and the swipes): each move empties the badge choice.
    void LeftClick();
    void RightClick();
    void createButton_OnClick();
    void closeButton_OnClick();
    // Switches the chosen badge off and forgets it.
    void ClearChoice();

  protected:
    void Start() override;

  private:
    friend class ClubBadge;
    void FillPage(CarouselPanel& panel, int page);
    std::string clubPic_;
    engine::Ref<ClubBadge> activeBadge_;
    std::vector<std::string> images_;
    std::string urlPath_;
};
