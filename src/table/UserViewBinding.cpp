/*
 * Ties the names used in table layouts to the members of two components, so that a loaded layout
 * can fill in their scene references. The seat keeps most of its objects in parts (identity,
 * stack, cards, clock), yet a layout sees them as one flat list, because each such binding gives
 * both the part and the member inside it. Nothing here touches a live seat.
 */
#include "table/UserViewBinding.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/ClockAnimation.h"
#include "table/UserViewController.h"

void RegisterUserViewController() {
    using S = UserViewController;
    // The quoted names are the contract with the layouts and the member pointers are the code's
    // side: a member can be renamed freely, a string only together with the layouts that use it.
    engine::ui::ComponentRegistry::Register<S>("UserViewController", [](auto& b) {
        b.Field("placeId", &S::placeId);
        b.Field("UIElements", &S::UIElements);
        b.Field("dealer", &S::dealer);
        b.Field("chatField", &S::chatField);
        b.Field("afkState", &S::afkState);
        b.Field("userMenu", &S::userMenu);
        b.Field("sbIcon", &S::sbIcon);
        b.Field("bBIcon", &S::bBIcon);
        // Who sits there.
        using I = SeatIdentity;
        // The first pointer picks the part and the second its member, so "userPhoto" ends up in
        // the seat's identity.userPhoto.
        b.Field("userPhoto", &S::identity, &I::userPhoto);
        b.Field("photo", &S::identity, &I::photo);
        b.Field("defaultPhoto", &S::identity, &I::defaultPhoto);
        b.Field("photoBg", &S::identity, &I::photoBg);
        b.Field("buttonPlay", &S::identity, &I::buttonPlay);
        b.Field("myName", &S::identity, &I::myName);
        b.Field("gift", &S::identity, &I::gift);
        b.Field("giftPlace", &S::identity, &I::giftPlace);
        b.Field("vipIcon", &S::identity, &I::vipIcon);
        b.Field("vipIcons", &S::identity, &I::vipIcons);
        // His stack and bet.
        using C = SeatChips;
        b.Field("money", &S::stack, &C::money);
        b.Field("chips", &S::stack, &C::chips);
        b.Field("shape", &S::stack, &C::shape);
        b.Field("shapeData", &S::stack, &C::shapeData);
        b.Field("targetChips", &S::stack, &C::targetChips);
        // His cards.
        using K = SeatCards;
        b.Field("movingCards", &S::cards, &K::movingCards);
        // This key lacks the second "i" that the member's name has; changing it here alone would
        // part it from layouts that use this spelling.
        b.Field("cardPositons", &S::cards, &K::cardPositions);
        b.Field("texasCards", &S::cards, &K::texasCards);
        b.Field("omahaCards", &S::cards, &K::omahaCards);
        // His turn clock, caption and result.
        using T = SeatClock;
        b.Field("movingText", &S::clock, &T::movingText);
        b.Field("timer", &S::clock, &T::timer);
        b.Field("timerParticle", &S::clock, &T::timerParticle);
        b.Field("winnerAnimator", &S::clock, &T::winnerAnimator);
        b.Field("startStep", &S::clock, &T::startStep);
        b.Field("timerAnimation", &S::clock, &T::timerAnimation);
        b.Field("result", &S::clock, &T::result);
        b.Field("resultText", &S::clock, &T::resultText);
        // Binds a method, not a field, so a layout control can call it by name.
        b.Handler("OpenUserMenu", &S::OpenUserMenu);
    });
    engine::ui::ComponentRegistry::Register<ClockAnimation>("ClockAnimation", [](auto& b) {
        b.Field("clip", &ClockAnimation::clip);
        b.Field("target", &ClockAnimation::target);
        b.Field("startColor", &ClockAnimation::startColor);
        b.Field("middleColor", &ClockAnimation::middleColor);
        b.Field("endColor", &ClockAnimation::endColor);
    });
}
