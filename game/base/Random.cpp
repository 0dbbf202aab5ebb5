/*
 * Seeds both C library generators from one number and draws from the 48-bit one.
 */
#include "base/Random.h"

#include <cstdlib>

namespace BASE {

void seedRandom(unsigned seed) {
    srand48(static_cast<long>(seed));
    std::srand(seed);
}

long rand48() {
    return lrand48();
}

}  // namespace BASE
