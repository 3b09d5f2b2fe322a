/*
 * Binds the names that layouts use to C++ component classes. RegisterUiComponents runs one
 * function per group of components, and each registration pairs a text with a type and, where
 * needed, a lambda that lists what a layout may set: plain fields, enums spelled as text,
 * handlers, or a value read by a function of its own. No component is created here; the bindings
 * are only handed to the registry, which is why they must be in place before the first layout
 * load. Several texts differ from the C++ names on purpose of lookup: the text is what counts.
 */
#include "ui/UiComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/controls/CloseControls.h"
#include "ui/controls/ShopControls.h"
#include "ui/popups/JackpotWinner.h"
#include "ui/popups/Loaders.h"
#include "ui/popups/MessagePopups.h"
#include "ui/popups/PicturePopups.h"
#include "ui/screens/ClubPages.h"
#include "ui/screens/InitMenuPosition.h"
#include "ui/screens/InitPlayerFrame.h"
#include "ui/screens/MenuButtonController.h"
#include "ui/screens/RequestPopups.h"
#include "ui/screens/StartScreenUserData.h"
#include "ui/screens/TopBlockManager.h"
#include "ui/screens/UserUI.h"
#include "ui/table/ChatButtons.h"
#include "ui/table/ChatField.h"
#include "ui/table/DealerChat.h"
#include "ui/table/HandRankings.h"
#include "ui/widgets/ActivateObject.h"
#include "ui/widgets/BubbleMove.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/CustomConsole.h"
#include "ui/widgets/DropMenu.h"
#include "ui/widgets/PagedCarousel.h"
#include "ui/widgets/RootCanvasManager.h"
#include "ui/widgets/TextSizeCorrector.h"
#include "ui/widgets/TriplyButton.h"

namespace {

using engine::ui::ComponentRegistry;

// The action links of a promotion: [{"link": "action/...", "window": "<window kind>"}, ...].
std::string ReadPopupLinks(SpecialPopup& popup, const engine::ui::LayoutValue& value,
                           const engine::ui::LayoutScope&) {
    if (!value.is_array()) return "expected a list of {\"link\", \"window\"}";
    // Collected apart from the popup so that a fault in a later entry leaves popup.actions as it
    // was: with two entries and an unknown window in the second, the first is dropped too.
    std::vector<SpecialPopup::PopupLinks> links;
    for (const auto& entry : value) {
        // An entry that is not an object takes end() for both iterators, so it falls into the same
        // message as an object with a missing key.
        const auto link = entry.is_object() ? entry.find("link") : entry.end();
        const auto window = entry.is_object() ? entry.find("window") : entry.end();
        // The end() tests stand first because the short-circuit keeps is_string() from being
        // called through an iterator that points at no member.
        if (link == entry.end() || window == entry.end() || !link->is_string() ||
            !window->is_string())
            return "an action link is {\"link\": text, \"window\": a window kind}";
        // The match is exact, including case: "DailyBonus" is accepted and "dailybonus" is
        // reported as unknown. "None" is in the name table too, so it passes this test.
        const std::optional<WindowType> kind = WindowTypeFromName(window->get<std::string>());
        if (!kind) return "unknown window kind '" + window->get<std::string>() + "'";
        links.push_back({link->get<std::string>(), *kind});
    }
    // Replaces the whole list, so an empty array clears the actions the popup held before.
    popup.actions = std::move(links);
    return {};
}

void RegisterFramework() {
    // The text is the key a layout writes and the member pointer is where the value goes. The
    // compiler checks the pointer but not the text, so a renamed member fails to build here, while
    // a changed key still compiles and only shows when a layout uses the old one. The member must
    // be accessible from this function, so a private one cannot be bound.
    ComponentRegistry::Register<PopupViewManager>(
        "PopupViewManager", [](auto& b) { b.Field("startLogin", &PopupViewManager::startLogin); });
    // Without a lambda only the type name is registered. The loader's skin and folder paths are
    // therefore not bound for layouts; they come from its own defaults and from Awake.
    ComponentRegistry::Register<ResourcesLoader>("ResourcesLoader");
    ComponentRegistry::Register<ErrorHandler>("ErrorHandler");
}

void RegisterScreens() {
    ComponentRegistry::Register<MenuButtonController>("MenuButtonController", [](auto& b) {
        b.Field("buttons", &MenuButtonController::buttons);
        b.Field("background", &MenuButtonController::background);
        b.Field("settingsPanel", &MenuButtonController::settingsPanel);
        // Handler binds a method under a text, where Field binds a data member; the two are listed
        // in the same lambda because both belong to this component.
        b.Handler("HidePanel", &MenuButtonController::HidePanel);
    });
    ComponentRegistry::Register<StartScreenUserData>("StartScreenUserData", [](auto& b) {
        b.Field("userName", &StartScreenUserData::userName);
        b.Field("moneyData", &StartScreenUserData::moneyData);
        b.Field("levelData", &StartScreenUserData::levelData);
        b.Field("country", &StartScreenUserData::country);
        // The key is spelled "expirience" while the member is experience, and the slider's key
        // below follows the same pattern. Changing the key to match the member would cut off
        // layouts that use this spelling.
        b.Field("expirience", &StartScreenUserData::experience);
        b.Field("jackpotValue", &StartScreenUserData::jackpotValue);
        b.Field("expirienceSlider", &StartScreenUserData::experienceSlider);
        // Keys are listed per component, so the same text can recur without a clash: "photo" is
        // also bound by InitPlayerFrame, TopBlockManager, PlayInvitePopUp, SuccessPopup and
        // JackpotWinner, each time to that class's own member.
        b.Field("photo", &StartScreenUserData::photo);
        b.Field("vip", &StartScreenUserData::vip);
        b.Field("vipIcons", &StartScreenUserData::vipIcons);
        b.Field("loginWithFacebook", &StartScreenUserData::loginWithFacebook);
        b.Field("UIObject", &StartScreenUserData::UIObject);
    });
    ComponentRegistry::Register<InitMenuPosition>("InitMenuPosition", [](auto& b) {
        // Enum takes the accepted texts together with their values, so a new Position needs its
        // own pair here before a layout can name it.
        b.Enum("pos", &InitMenuPosition::pos,
               {{"Left", InitMenuPosition::Position::Left},
                {"Right", InitMenuPosition::Position::Right}});
    });
    ComponentRegistry::Register<InitPlayerFrame>("InitPlayerFrame", [](auto& b) {
        // This key has an underscore, unlike "userName" and "playerName" in other components, and
        // a layout has to write it exactly so.
        b.Field("my_name", &InitPlayerFrame::my_name);
        b.Field("balance", &InitPlayerFrame::balance);
        b.Field("photo", &InitPlayerFrame::photo);
    });
    ComponentRegistry::Register<TopBlockManager>("TopBlockManager", [](auto& b) {
        b.Field("xpData", &TopBlockManager::xpData);
        b.Field("rightData", &TopBlockManager::rightData);
        b.Field("moneyData", &TopBlockManager::moneyData);
        b.Field("photo", &TopBlockManager::photo);
        b.Field("progressBar", &TopBlockManager::progressBar);
    });
    ComponentRegistry::Register<JoinClub>("JoinClub");
    ComponentRegistry::Register<CreateClub>("CreateClub");
    ComponentRegistry::Register<CreateJoinClubPage>("CreateJoinClubPage");
    // The text lacks an "e" that the class name has. It is the text that layouts refer to, so the
    // two spellings are not interchangeable.
    ComponentRegistry::Register<BuddyRequestPopUp>("BuddyRequstPopUp");
    ComponentRegistry::Register<PvpGameRequestPopUp>("PvpGameRequestPopUp", [](auto& b) {
        b.Field("senderPhoto", &PvpGameRequestPopUp::senderPhoto);
        b.Field("playerPhoto", &PvpGameRequestPopUp::playerPhoto);
        // The four buttons are bound as fields, not handlers: the popup's members are filled from
        // the layout, and no method name is offered here that a layout could wire to a button.
        b.Field("ignoreButton", &PvpGameRequestPopUp::ignoreButton);
        b.Field("acceptButton", &PvpGameRequestPopUp::acceptButton);
        b.Field("closeButton", &PvpGameRequestPopUp::closeButton);
        b.Field("bgButton", &PvpGameRequestPopUp::bgButton);
    });
    ComponentRegistry::Register<PvpGameRequestWaitPopUp>("PvpGameRequestWaitPopUp", [](auto& b) {
        // The waiting variant binds the two photos alone; a button key copied over from
        // PvpGameRequestPopUp has no binding here.
        b.Field("senderPhoto", &PvpGameRequestWaitPopUp::senderPhoto);
        b.Field("playerPhoto", &PvpGameRequestWaitPopUp::playerPhoto);
    });
    ComponentRegistry::Register<PlayInvitePopUp>("PlayInvitePopUp", [](auto& b) {
        b.Field("senderName", &PlayInvitePopUp::senderName);
        b.Field("gameType", &PlayInvitePopUp::gameType);
        b.Field("roomType", &PlayInvitePopUp::roomType);
        b.Field("photo", &PlayInvitePopUp::photo);
        b.Field("ignoreButton", &PlayInvitePopUp::ignoreButton);
        b.Field("acceptButton", &PlayInvitePopUp::acceptButton);
    });
    ComponentRegistry::Register<PvpFailButton>(
        "PvpFailButton", [](auto& b) { b.Field("component", &PvpFailButton::component); });
    ComponentRegistry::Register<UserUI>("UserUI", [](auto& b) {
        b.Field("photos", &UserUI::photos);
        b.Field("buttons", &UserUI::buttons);
        b.Field("chips", &UserUI::chips);
        b.Field("gift", &UserUI::gift);
        b.Field("firstCard", &UserUI::firstCard);
        b.Field("secondCard", &UserUI::secondCard);
        b.Field("timer", &UserUI::timer);
        b.Field("timerAnimation", &UserUI::timerAnimation);
        b.Field("effects", &UserUI::effects);
        b.Field("userName", &UserUI::userName);
        b.Field("money", &UserUI::money);
        b.Field("chatField", &UserUI::chatField);
    });
}

void RegisterPopups() {
    // The capitals vary between components, as in ViewMessagePopup beside LoginErrPopUp. The texts
    // in this group keep the capitals of their classes, so copy the class name as it stands when
    // adding one.
    ComponentRegistry::Register<ViewMessagePopup>(
        "ViewMessagePopup", [](auto& b) { b.Field("message", &ViewMessagePopup::message); });
    ComponentRegistry::Register<LoginErrPopUp>(
        "LoginErrPopUp", [](auto& b) { b.Field("message", &LoginErrPopUp::message); });
    ComponentRegistry::Register<JackpotPopup>(
        "JackpotPopup", [](auto& b) { b.Field("amount", &JackpotPopup::amount); });
    ComponentRegistry::Register<SuccessPopup>(
        "SuccessPopup", [](auto& b) { b.Field("photo", &SuccessPopup::photo); });
    ComponentRegistry::Register<NotificationSmallPopUp>("NotificationSmallPopUp", [](auto& b) {
        b.Field("senderPhoto", &NotificationSmallPopUp::senderPhoto);
        b.Field("playerPhoto", &NotificationSmallPopUp::playerPhoto);
        b.Field("text", &NotificationSmallPopUp::text);
        b.Field("image", &NotificationSmallPopUp::image);
        b.Field("acceptedSprite", &NotificationSmallPopUp::acceptedSprite);
        b.Field("declinedSprite", &NotificationSmallPopUp::declinedSprite);
        b.Field("senderName", &NotificationSmallPopUp::senderName);
        b.Field("userName", &NotificationSmallPopUp::userName);
    });
    ComponentRegistry::Register<SpecialPopup>("SpecialPopup", [](auto& b) {
        b.Field("picImg", &SpecialPopup::picImg);
        b.Field("localSprite", &SpecialPopup::localSprite);
        // The pairs need checking and a conversion from text to WindowType, so a reader function
        // takes the place of a member pointer.
        b.Custom("actions", ReadPopupLinks);
        b.Handler("OpenPopup", &SpecialPopup::OpenPopup);
        b.Handler("OpenLink", &SpecialPopup::OpenLink);
    });
    ComponentRegistry::Register<SimpleLoader>(
        "SimpleLoader", [](auto& b) { b.Field("message", &SimpleLoader::message); });
    // The dot is only part of the text, while in C++ the type sits in the VelmoraPoker namespace.
    // A layout has to write the prefix, because the bare "LoaderMove" is not registered here.
    ComponentRegistry::Register<VelmoraPoker::LoaderMove>("VelmoraPoker.LoaderMove", [](auto& b) {
        b.Field("maxValue", &VelmoraPoker::LoaderMove::maxValue);
        b.Field("moveSpeed", &VelmoraPoker::LoaderMove::moveSpeed);
    });
    ComponentRegistry::Register<ClippedLoader>(
        "ClippedLoader", [](auto& b) { b.Field("sprite", &ClippedLoader::sprite); });
    ComponentRegistry::Register<RequestLoaderLogic>("RequestLoaderLogic");
}

void RegisterCloseControls() {
    // A handler belongs to the component it is registered under, so "Click" is bound again for
    // OpenBuyChips and CloseBuyVipMessage below, each time to that class's own method.
    ComponentRegistry::Register<ClosePopup>(
        "ClosePopup", [](auto& b) { b.Handler("Click", &ClosePopup::Click); });
    // These three are registered by name alone: this function binds no field and no "Click" for
    // them, unlike ClosePopup above.
    ComponentRegistry::Register<CloseError>("CloseError");
    ComponentRegistry::Register<CloseViewMessage>("CloseViewMessage");
    ComponentRegistry::Register<CloseNotPopUp>("CloseNotPopUp");
    ComponentRegistry::Register<ClosePopUp_ChangeState>("ClosePopUp_ChangeState", [](auto& b) {
        b.Field("downState", &ClosePopUp_ChangeState::downState);
    });
    ComponentRegistry::Register<OpenBuyChips>(
        "OpenBuyChips", [](auto& b) { b.Handler("Click", &OpenBuyChips::Click); });
    ComponentRegistry::Register<CloseBuyVipMessage>(
        "CloseBuyVipMessage", [](auto& b) { b.Handler("Click", &CloseBuyVipMessage::Click); });
}

void RegisterWidgets() {
    ComponentRegistry::Register<CustomButton>("CustomButton");
    ComponentRegistry::Register<CustomButtonHelper>(
        "CustomButtonHelper", [](auto& b) { b.Field("area", &CustomButtonHelper::area); });
    ComponentRegistry::Register<SwipeController>("SwipeController", [](auto& b) {
        b.Field("minFingerMove", &SwipeController::minFingerMove);
    });
    ComponentRegistry::Register<CarouselPanel>("CarouselPanel", [](auto& b) {
        b.Enum("curPosition", &CarouselPanel::curPosition,
               {{"Left", FramePosition::Left},
                {"Center", FramePosition::Center},
                {"Right", FramePosition::Right}});
    });
    ComponentRegistry::Register<PagedCarousel>("PagedCarousel", [](auto& b) {
        // The list of panels and both paging methods are bound on the carousel itself, while a
        // CarouselPanel registers only its own position.
        b.Field("panels", &PagedCarousel::panels);
        b.Handler("LeftClick", &PagedCarousel::LeftClick);
        b.Handler("RightClick", &PagedCarousel::RightClick);
    });
    ComponentRegistry::Register<TriplyButton>("TriplyButton", [](auto& b) {
        b.Field("StateOneObject", &TriplyButton::StateOneObject);
        b.Field("StateTwoObject", &TriplyButton::StateTwoObject);
        b.Handler("Click", &TriplyButton::Click);
    });
    ComponentRegistry::Register<DropMenuButton>("DropMenuButton");
    ComponentRegistry::Register<DropMenu>("DropMenu",
                                          [](auto& b) { b.Field("issue", &DropMenu::issue); });
    ComponentRegistry::Register<ActivateObject>("ActivateObject", [](auto& b) {
        b.Field("component", &ActivateObject::component);
        b.Field("targetObject", &ActivateObject::targetObject);
    });
    ComponentRegistry::Register<TextSizeCorrector>(
        "TextSizeCorrector", [](auto& b) { b.Field("fields", &TextSizeCorrector::fields); });
    ComponentRegistry::Register<RootCanvasManager>("RootCanvasManager", [](auto& b) {
        b.Field("dealerChatGroup", &RootCanvasManager::dealerChatGroup);
        b.Field("roomButtonsGroup", &RootCanvasManager::roomButtonsGroup);
        b.Field("roomMenuGroup", &RootCanvasManager::roomMenuGroup);
        b.Field("playerChatGroup", &RootCanvasManager::playerChatGroup);
    });
    ComponentRegistry::Register<CustomConsole>("CustomConsole", [](auto& b) {
        b.Field("showMessages", &CustomConsole::showMessages);
        // The leading underscore is part of the key: "_duration" is bound and "duration" is not,
        // while showMessages above has no underscore. "_speedMove" and "m_view" further down keep
        // their prefixes in the same way.
        b.Field("_duration", &CustomConsole::_duration);
        b.Field("_messageColor", &CustomConsole::_messageColor);
        b.Field("_fontSize", &CustomConsole::_fontSize);
    });
    // Layouts name this component "BoobleMove", though the class is BubbleMove; renaming the class
    // leaves layouts untouched, but renaming the text does not.
    ComponentRegistry::Register<BubbleMove>(
        "BoobleMove", [](auto& b) { b.Field("_speedMove", &BubbleMove::_speedMove); });
}

void RegisterTableOverlays() {
    ComponentRegistry::Register<ChatField>("ChatField", [](auto& b) {
        // "textField" and "chatField" go to two different members, so they must not be swapped.
        // UserUI binds a "chatField" of its own, which is unrelated to this registration.
        b.Field("textField", &ChatField::textField);
        b.Field("chatField", &ChatField::chatField);
        b.Field("letterCount", &ChatField::letterCount);
        b.Field("speed", &ChatField::speed);
    });
    // The texts say "Diller" where the C++ names say Dealer, in three bindings: this button, the
    // "chat" value of ChatCollider and DealerChat itself. The window kind "DillerChat" is spelled
    // alike but lives in the separate table of window names.
    ComponentRegistry::Register<OpenDealerChatButton>(
        "OpenDillerChatButton", [](auto& b) { b.Handler("Click", &OpenDealerChatButton::Click); });
    ComponentRegistry::Register<OpenPlayerChatButton>(
        "OpenPlayerChatButton", [](auto& b) { b.Handler("Click", &OpenPlayerChatButton::Click); });
    ComponentRegistry::Register<ChatCollider>("ChatCollider", [](auto& b) {
        b.Enum("chat", &ChatCollider::chat,
               {{"Player", ChatCollider::Chat::Player}, {"Diller", ChatCollider::Chat::Dealer}});
    });
    ComponentRegistry::Register<DealerChat>("DillerChat", [](auto& b) {
        b.Field("scroll", &DealerChat::scroll);
        b.Field("text", &DealerChat::text);
        b.Field("m_view", &DealerChat::m_view);
    });
    ComponentRegistry::Register<CloseHandRankingsButton>("CloseHandRankingsButton", [](auto& b) {
        b.Field("component", &CloseHandRankingsButton::component);
    });
    ComponentRegistry::Register<CombinationInit>(
        "CombinationInit", [](auto& b) { b.Field("init", &CombinationInit::init); });
    ComponentRegistry::Register<CombinationPageData>("CombinationPageData", [](auto& b) {
        b.Field("countView", &CombinationPageData::countView);
        b.Field("bonus", &CombinationPageData::bonus);
    });
    ComponentRegistry::Register<CombinationPage>("CombinationPage", [](auto& b) {
        b.Field("combinationList", &CombinationPage::combinationList);
    });
    // Distinct from JackpotPopup, which binds only an amount. The window kinds "JackpotWinner" and
    // "Jackpot" are names of another sort: they form layout paths and do not select a component
    // class.
    ComponentRegistry::Register<JackpotWinner>("JackpotWinner", [](auto& b) {
        b.Field("cards", &JackpotWinner::cards);
        b.Field("playerName", &JackpotWinner::playerName);
        b.Field("combination", &JackpotWinner::combination);
        b.Field("chips", &JackpotWinner::chips);
        b.Field("photo", &JackpotWinner::photo);
    });
}

}  // namespace

void RegisterUiComponents() {
    // No group reads what another registers and no component text occurs twice, so the order of
    // these calls carries no meaning. Keep a new text unique across all the groups. The group
    // functions are local to this source file, so a new one takes effect only once it is called
    // from here.
    RegisterFramework();
    RegisterScreens();
    RegisterPopups();
    RegisterCloseControls();
    RegisterWidgets();
    RegisterTableOverlays();
}
