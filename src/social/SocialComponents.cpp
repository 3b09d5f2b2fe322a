#include "social/SocialComponents.h"

#include "social/ProfileComponents.h"

void RegisterSocialComponents() {
    RegisterProfileComponents();
}
