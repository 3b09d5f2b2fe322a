#pragma once

#include <string>
#include <vector>

#include "ui/WindowState.h"

// The contract of a popup that takes data: the popup manager calls InitMessage once, right after
// the popup's layout is instantiated (its enable step has run) and before it is shown or stacked.
class IPopUpMsg {
  public:
    virtual void InitMessage(WindowState state, const std::vector<std::string>& msg) = 0;

  protected:
    ~IPopUpMsg() = default;
};
