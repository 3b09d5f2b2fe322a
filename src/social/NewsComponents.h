#pragma once

// The layout names of the news ticker and the support ticket.
void RegisterNewsComponents();
