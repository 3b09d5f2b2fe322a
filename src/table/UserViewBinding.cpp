#include "table/UserViewBinding.h"

#include "engine/ui/ComponentRegistry.h"
#include "table/ClockAnimation.h"
#include "table/UserViewController.h"

void RegisterUserViewController() {
    using S = UserViewController;
    engine::ui::ComponentRegistry::Register<S>("UserViewController", [](auto& b) {
        b.Field("placeId", &S::placeId);
        b.Field("userPhoto", &S::userPhoto);
        b.Field("photo", &S::photo);
        b.Field("defaultPhoto", &S::defaultPhoto);
        b.Field("UIElements", &S::UIElements);
        b.Field("photoBg", &S::photoBg);
        b.Field("buttonPlay", &S::buttonPlay);
        b.Field("myName", &S::myName);
        b.Field("money", &S::money);
        b.Field("gift", &S::gift);
        b.Field("chips", &S::chips);
        b.Field("dealer", &S::dealer);
        b.Field("shape", &S::shape);
        b.Field("shapeData", &S::shapeData);
        b.Field("movingCards", &S::movingCards);
        b.Field("cardPositons", &S::cardPositions);
        b.Field("texasCards", &S::texasCards);
        b.Field("omahaCards", &S::omahaCards);
        b.Field("targetChips", &S::targetChips);
        b.Field("movingText", &S::movingText);
        b.Field("timer", &S::timer);
        b.Field("timerParticle", &S::timerParticle);
        b.Field("chatField", &S::chatField);
        b.Field("afkState", &S::afkState);
        b.Field("giftPlace", &S::giftPlace);
        b.Field("vipIcon", &S::vipIcon);
        b.Field("vipIcons", &S::vipIcons);
        b.Field("userMenu", &S::userMenu);
        b.Field("sbIcon", &S::sbIcon);
        b.Field("bBIcon", &S::bBIcon);
        b.Field("winnerAnimator", &S::winnerAnimator);
        b.Field("startStep", &S::startStep);
        b.Field("timerAnimation", &S::timerAnimation);
        b.Field("result", &S::result);
        b.Field("resultText", &S::resultText);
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
