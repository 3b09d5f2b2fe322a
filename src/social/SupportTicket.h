#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

namespace social {

// The longest fields a support ticket sends, in characters; longer ones are cut there. An e-mail
// address is at most 254 characters long.
inline constexpr std::size_t kMaxSupportEmailLetters = 254;
inline constexpr std::size_t kMaxSupportCategoryLetters = 32;
inline constexpr std::size_t kMaxSupportDetailsLetters = 2000;

// Whether the text passes for an e-mail address: it holds "@", and a "." stands somewhere from
// the first "@" on. Nothing else is asked (not even a character before "@"): the server decides.
bool IsEmail(std::string_view text);

// The value sent for a category label ("Customer Support" → "customer", ...); the empty text,
// with a log line, for a label that is none of the five.
std::string ConvertCategory(std::string_view label);

// The message that tells what is wrong with the fields, the first failure only; none when the
// ticket may go.
std::optional<std::string> SupportFieldsFault(std::string_view email, std::string_view category,
                                              std::string_view details);

// The first `letters` characters of a text (never cut inside a character).
std::string FirstLetters(std::string_view text, std::size_t letters);

}  // namespace social

// The support popup: the player's e-mail address (filled in from the account), a category
// picked from a drop-down menu and the details; the send button checks the three fields, sends
// them, each cut to its limit, and closes the popup. A check that fails says what is wrong and
// keeps the popup open with its fields.
class SendSupportTicket : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Button> sendButton;
    engine::Ref<engine::ui::Button> dropButton;
    engine::Ref<engine::ui::InputField> email;
    engine::Ref<engine::ui::Text> category;
    engine::Ref<engine::ui::InputField> details;
    engine::Ref<engine::GameObject> dropMenu;

    void InitMessage(WindowState, const std::vector<std::string>&) override {}
    // Shows the category menu when it is hidden, hides it when it is shown.
    void ShowDropMenu();
    void SendButtonClick();
    // Whether the three fields may go; otherwise the player is told what is wrong.
    bool CheckFields();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
