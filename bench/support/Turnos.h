#pragma once

namespace bench {

// Runs both sides of round `ronda`, taking turns at going first: the side
// that runs second finds the caches the first one warmed, so neither side
// always gets them.
template <typename Nuestra, typename Cruda>
void PorTurnos(int ronda, Nuestra&& nuestra, Cruda&& cruda)
{
    if (ronda % 2 == 0) {
        nuestra();
        cruda();
    } else {
        cruda();
        nuestra();
    }
}

} // namespace bench
