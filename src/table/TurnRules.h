#pragma once

#include <optional>

#include "data/Decimal.h"
#include "data/records/GameInfo.h"
#include "table/CheckBoxController.h"
#include "table/SliderDataController.h"

// The rules of the own turn that depend only on what the server allows: the amount bounds, the
// action buttons offered and the pre-selected action fired.

// The request that a table action sends.
enum class TableAction { Check, Call, Fold, AllIn };

// The request that a pre-selected action sends on a turn with these allowed actions; none for no
// request.
std::optional<TableAction> PreSelectedAction(CheckBoxState state, const Actions& actions);

// Which amount panel the turn serves (none: the panel keeps its state) and the amount's minimum.
struct TurnAmount {
    std::optional<SliderState> sliderState;
    Decimal minAmount;
};
TurnAmount TurnAmountOf(const Actions& actions, const Decimal& lastRaiseAmount,
                        const Decimal& smallBet);

// Each action button shown (true), hidden (false) or left as it is (none).
struct TurnButtons {
    std::optional<bool> call, check, bet, allIn, fold, raise;
};
// In an all-in room only All-in and Fold are touched; Raise is never offered with a stack below
// the small bet.
TurnButtons TurnButtonsOf(const Actions& actions, bool allInRoom, const Decimal& ownStack,
                          const Decimal& smallBet);
