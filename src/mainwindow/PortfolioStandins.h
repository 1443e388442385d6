#pragma once
// Support routines the portfolio tab calls that are not built yet
// (mainWindow_portfolio_standins.cpp); each records its call in
// charts::openerCalls() as "Name|argument...".

namespace globalStuff {
// Draws the two information icons into infoicon: 0 while the network is
// up, 1 while it is down.
void initInfo();
} // namespace globalStuff
