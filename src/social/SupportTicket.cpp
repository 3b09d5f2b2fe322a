/*
 * Checks the fields of a support ticket, cuts them to their limits and sends them. The rules live
 * in free functions that work on plain text, and the component feeds them from its widgets:
 * SendButtonClick goes through CheckFields to SupportFieldsFault, and only a clear result lets it
 * build the request. An absent widget is read as empty text and fails that check, so
 * SendButtonClick may use all three widgets directly, but only after CheckFields has passed.
 */
#include "social/SupportTicket.h"

#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Utf8.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace social {

bool IsEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    return at != std::string_view::npos && text.find('.', at) != std::string_view::npos;
}

std::string ConvertCategory(std::string_view label) {
    static constexpr std::pair<std::string_view, std::string_view> kCategories[] = {
        {"Customer Support", "customer"}, {"Purchases", "purchases"},
        {"Feedback", "feedback"},         {"Connections", "connections"},
        {"Other", "other"},
    };
    // The match is exact, letter case included: "Feedback" is found, "feedback" is not.
    for (const auto& [shown, sent] : kCategories)
        if (label == shown) return std::string(sent);
    Log::Warning("ConvertCategory error: " + FirstLetters(label, kMaxSupportCategoryLetters));
    return {};
}

std::optional<std::string> SupportFieldsFault(std::string_view email, std::string_view category,
                                              std::string_view details) {
    // The order decides which message the player sees: with all three fields empty it is "Wrong
    // E-mail!".
    if (!IsEmail(email)) return "Wrong E-mail!";
    if (category.empty()) return "Empty Category!";
    if (details.empty()) return "Empty Details!";
    return std::nullopt;
}

std::string FirstLetters(std::string_view text, std::size_t letters) {
    // The limit counts code points, not bytes, so two letters of two bytes each, cut to one, leave
    // two bytes. The result is a copy and does not depend on the viewed text living on.
    return std::string(engine::ui::FirstCodePoints(text, letters));
}

}  // namespace social

void SendSupportTicket::OnEnable() {
    if (dropButton) dropButton->onClick.Add(this, &SendSupportTicket::ShowDropMenu);
    if (sendButton) sendButton->onClick.Add(this, &SendSupportTicket::SendButtonClick);
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Happens on each enabling, so an address typed earlier gives way to the account's when the
    // popup is enabled again.
    if (email && directory && directory->userData)
        email->SetTextWithoutNotify(
            social::FirstLetters(directory->userData->email, social::kMaxSupportEmailLetters));
}

// Undoes what OnEnable added; without it a popup enabled a second time would send two tickets for
// one tap.
void SendSupportTicket::OnDisable() {
    if (dropButton) dropButton->onClick.Remove(this, &SendSupportTicket::ShowDropMenu);
    if (sendButton) sendButton->onClick.Remove(this, &SendSupportTicket::SendButtonClick);
}

void SendSupportTicket::ShowDropMenu() {
    if (engine::GameObject* menu = dropMenu.Get()) menu->SetActive(!menu->activeInHierarchy());
}

bool SendSupportTicket::CheckFields() {
    const auto fault = social::SupportFieldsFault(email ? email->text() : std::string(),
                                                  category ? category->text : std::string(),
                                                  details ? details->text() : std::string());
    if (!fault) return true;
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {*fault});
    // The send is held back even when no popup manager is there to show the message.
    return false;
}

void SendSupportTicket::SendButtonClick() {
    if (!CheckFields()) return;
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager: the support ticket is not sent");
        return;
    }
    // The category is cut before it is looked up. The longest known label, "Customer Support", has
    // 16 characters, well under the limit of 32, so the cut cannot spoil a match.
    connection->SendSupportTicket(
        social::FirstLetters(details->text(), social::kMaxSupportDetailsLetters),
        social::ConvertCategory(
            social::FirstLetters(category->text, social::kMaxSupportCategoryLetters)),
        social::FirstLetters(email->text(), social::kMaxSupportEmailLetters));
    // Closes as soon as the request is handed over, without waiting for an answer.
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}
