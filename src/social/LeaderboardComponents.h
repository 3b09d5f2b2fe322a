#pragma once

// Registers the leaderboard's components for the layouts.
void RegisterLeaderboardComponents();
