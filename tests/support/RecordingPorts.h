/*
 * Message boxes, clock switches and the end of the program all append to the one PortLog a test
 * hands to each fake, so the order of calls across different ports can be compared as a single
 * list of strings.
 */
#pragma once

#include "Ports.h"

#include <string>
#include <vector>

// Fakes of the platform that write what happens, in order, into one shared log.
struct PortLog {
    struct Box {
        std::string prompt;
        std::string title;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> boxes;
    std::vector<std::string> events; // "box <title>", "clock on", "clock off", "end"
};

class RecordingMessageBox final : public varko::MessageBox {
public:
    explicit RecordingMessageBox(PortLog& log) : log_(log) {}
    void show(const std::string& prompt, const std::string& title) override {
        log_.boxes.push_back({prompt, title});
        log_.events.push_back("box " + title);
    }

private:
    // Held by reference, so the log must outlive the fake.
    PortLog& log_;
};

class RecordingClock final : public varko::Clock {
public:
    explicit RecordingClock(PortLog& log) : log_(log) {}
    void setEnabled(bool on) override {
        // A call that repeats the current state is still logged, so a redundant switch shows up as
        // another event.
        enabled = on;
        log_.events.emplace_back(on ? "clock on" : "clock off");
    }
    bool enabled = false;

private:
    PortLog& log_;
};

class RecordingEnd final : public varko::EndProgram {
public:
    explicit RecordingEnd(PortLog& log) : log_(log) {}
    void end() override { log_.events.emplace_back("end"); }

private:
    PortLog& log_;
};
