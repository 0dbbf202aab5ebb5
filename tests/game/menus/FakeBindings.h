/*
 * Serves five fixed control rows and records each listen() call in one public vector. listening()
 * and outcome() are both derived from whether that vector is empty, so stopListening() wipes the
 * record and ends the waiting state in one step.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menus/ControlBindings.h"

// Bindings as a host would give them, remembering what the page asked for.
class FakeBindings : public ControlBindings {
  public:
    std::vector<ControlRow> rows() const override {
        return {{"Jump", "Space", "A"},
                {"Attack", "X", "X"},
                {"Skill", "C", "Y"},
                {"Pause", "P", "Start"},
                {"Back", "Escape", "B"}};
    }
    void listen(size_t row, ControlDevice device) override { asked.push_back({row, device}); }
    void stopListening() override { asked.clear(); }
    bool listening() const override { return !asked.empty(); }
    std::string outcome() const override { return listening() ? "waiting" : ""; }

    std::vector<std::pair<size_t, ControlDevice>> asked;
};
