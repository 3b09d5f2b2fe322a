/*
 * Gathers the registration of five groups of social components behind one call, so a caller needs
 * no header but this one.
 */
#include "social/SocialComponents.h"

#include "social/ClubComponents.h"
#include "social/GiftPage.h"
#include "social/NewsComponents.h"
#include "social/OptionsComponents.h"
#include "social/ProfileComponents.h"

void RegisterSocialComponents() {
    RegisterProfileComponents();
    RegisterGiftPage();
    RegisterNewsComponents();
    RegisterOptionsComponents();
    RegisterClubComponents();
}
