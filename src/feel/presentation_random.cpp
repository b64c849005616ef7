/*
 * Keeps one generator, built on the first call from a fixed seed.
 */
#include "feel/presentation_random.h"

namespace nestfall {

Random& PresentationRandom() {
  static Random random(0x6e657374);
  return random;
}

}  // namespace nestfall
