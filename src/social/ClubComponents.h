#pragma once

// Registers the club screens' components with the layout loader.
void RegisterClubComponents();
