#pragma once

// Registers the social features' components with the layout loader.
void RegisterSocialComponents();
