/*
 * Start puts an egg's search mark back to idle.
 */
#include "round/egg_state.h"

namespace nestfall {

void EggState::Start() { state = 0; }

}  // namespace nestfall
