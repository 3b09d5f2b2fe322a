/*
 * Turns the server's allowed actions into what the own turn offers: the action a pre-selection
 * fires, the amount panel with its minimum, and the visible buttons. The functions keep no state
 * and depend on their arguments alone.
 */
#include "table/TurnRules.h"

std::optional<TableAction> PreSelectedAction(CheckBoxState state, const Actions& actions) {
    switch (state) {
        case CheckBoxState::None:
            return std::nullopt;
        case CheckBoxState::ChkFd:
            return actions.check ? TableAction::Check : TableAction::Fold;
        case CheckBoxState::Check:
            if (actions.check) return TableAction::Check;
            return std::nullopt;
        // With nothing to match, a pre-selected call becomes a check; when neither check nor call
        // is allowed, it goes all-in.
        case CheckBoxState::Call:
            if (actions.check) return TableAction::Check;
            return actions.call ? TableAction::Call : TableAction::AllIn;
        case CheckBoxState::Fold:
            return TableAction::Fold;
        case CheckBoxState::AllIn:
            return TableAction::AllIn;
    }
    return std::nullopt;
}

// A bet wins over a raise if both are allowed. With a small bet of 20, a last raise of 40 gives a
// minimum of 40, and one of 10 gives 20.
TurnAmount TurnAmountOf(const Actions& actions, const Decimal& lastRaiseAmount,
                        const Decimal& smallBet) {
    if (actions.bet) return {SliderState::Bet, smallBet};
    if (actions.raise)
        return {SliderState::Raise, lastRaiseAmount > smallBet ? lastRaiseAmount : smallBet};
    return {std::nullopt, Decimal()};
}

TurnButtons TurnButtonsOf(const Actions& actions, bool allInRoom, const Decimal& ownStack,
                          const Decimal& smallBet) {
    TurnButtons buttons;
    buttons.allIn = actions.all_in;
    buttons.fold = actions.fold;
    // The four other buttons stay unset here, which leaves them as they are on screen.
    if (allInRoom) return buttons;
    buttons.call = actions.call;
    buttons.check = actions.check;
    buttons.bet = actions.bet;
    // A stack equal to the small bet still keeps Raise.
    buttons.raise = actions.raise && !(ownStack < smallBet);
    return buttons;
}
