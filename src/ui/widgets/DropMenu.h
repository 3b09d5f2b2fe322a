#pragma once

#include <string>

#include "core/EventTypes.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DropMenuButton;

struct DropMenuClickMsg : EventArgs {
    std::string message;
};

// One entry of a drop-down menu: a click tells every open menu the entry's text.
class DropMenuButton : public engine::Component {
  public:
    using ClickEvent = engine::Event<const DropMenuButton&, const DropMenuClickMsg&>;
    // One event for all drop-menu buttons.
    static inline ClickEvent OnDropMenuButtonClick;

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClick();
};

// A drop-down menu: shows the entry chosen in `issue` and closes. Every enabled menu hears every
// entry's click.
class DropMenu : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> issue;  // layout-set

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnEntryClick(const DropMenuButton& sender, const DropMenuClickMsg& msg);
};
