#include "table/AddRateButton.h"

#include "table/SitDownController.h"

void AddRateButton::Click() {
    if (SitDownController* window = SitDownController::Instance())
        window->InitRate(ident == Ident::Right ? 1 : -1);
}
