#pragma once

#include <cstdint>

// What a run's coins pay into the savings: a gold coin (kind A) is worth a hundred, a silver
// one (kind B) one. The in-run counter and the result screen both show this figure, so the
// player sees during the run what it will pay.
constexpr uint32_t coinsPaid(unsigned kindA, unsigned kindB) {
    return kindA * 100u + kindB;
}
