#pragma once

// Registers the betting controls with the layout loader: the table buttons' clicks, the amount
// panels and their switch back to the action row, and the buy-in window's step buttons.
void RegisterBettingComponents();
