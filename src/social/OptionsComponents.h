#pragma once

// The layout names of the options page, the older options popup, the cashier and the switches.
void RegisterOptionsComponents();
