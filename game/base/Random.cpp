#include "base/Random.h"

#include <cstdint>
#include <cstdlib>

namespace BASE {

namespace {

// The additive feedback generator r[i] = r[i-3] + r[i-31] (mod 2^32), seeded by the
// "minimal standard" multiplier 16807 and run 310 draws ahead, each draw giving r[i] >> 1.
class AdditiveGenerator {
  public:
    void seed(unsigned seed) {
        int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
        state_[0] = static_cast<uint32_t>(word);
        for (int i = 1; i < kDegree; ++i) {
            // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
            const int32_t hi = word / 127773, lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            state_[i] = static_cast<uint32_t>(word);
        }
        front_ = kSeparation;
        rear_ = 0;
        for (int i = 0; i < 10 * kDegree; ++i) next();
    }
    int next() {
        state_[front_] += state_[rear_];
        const uint32_t result = state_[front_] >> 1;
        front_ = (front_ + 1) % kDegree;
        rear_ = (rear_ + 1) % kDegree;
        return static_cast<int>(result);
    }

  private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    uint32_t state_[kDegree] = {};
    int front_ = kSeparation, rear_ = 0;
};

AdditiveGenerator& effects() {
    static AdditiveGenerator generator = [] {
        AdditiveGenerator g;
        g.seed(1);  // as rand() before any srand()
        return g;
    }();
    return generator;
}

}  // namespace

void seedRandom(unsigned seed) {
    srand48(static_cast<long>(seed));
    effects().seed(seed);
}

long rand48() {
    return lrand48();
}

int rand() {
    return effects().next();
}

}  // namespace BASE
