#pragma once

#include "WindowEdge.h"

#include <string>
#include <vector>

// Stands in for the message boxes and the end of the program at the window's edge, and writes
// what reaches them, in order, into one log. A box is dismissed as soon as it is recorded.
struct RecordingEdge {
    std::vector<varko::Effects::Box> boxes;
    std::vector<std::string> events; // "box <title>", "end"
    std::vector<const QWidget*> owners;

    varko::WindowEdge edge() {
        return {.showBox =
                    [this](QWidget& owner, const varko::Effects::Box& box) {
                        boxes.push_back(box);
                        owners.push_back(&owner);
                        events.push_back("box " + box.title);
                    },
                .endProgram = [this] { events.emplace_back("end"); }};
    }
};
