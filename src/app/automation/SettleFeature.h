#pragma once
// The settlement in the application: the dump section "settle" while the settlement form is
// open, {"pointerX": x, "m_CoinRate": n, "baseCoin": n, "isWin": b, "settled": b} (the pointer's
// local x over the multiplier bar, the multiplier that will be paid, the level's base coin
// reward, the win flag, whether the payment was made); null while the form is not open.
// Call once after Boot, before the first frame.

namespace app {

class Game;

void InstallSettleFeature(Game& game);

}  // namespace app
