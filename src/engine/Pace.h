#pragma once

// The pace of one run: when its time is up and when the caller hears from
// it. Under an iteration budget the clock never decides anything, so the
// same instance and seed give the same layout on every machine; progress
// reports still follow the clock, as they change nothing of the layout.

#include "EngineTypes.h"

#include <chrono>

namespace engine {

class Pace {
public:
    explicit Pace(const Parameters& parameters);

    double elapsed() const;
    bool underIterationBudget() const { return parameters_.maxIterations > 0; }
    // The run's time is up; never under an iteration budget.
    bool expired() const;
    // Reports progress when kReportInterval has passed since the last report.
    void tick();
    void report();

    // Called between the smaller pieces of work of a long step: reports when
    // due and tells whether the step may go on.
    bool keepGoing() {
        tick();
        return !expired();
    }

    static constexpr double kReportInterval = 0.04;

private:
    using Clock = std::chrono::steady_clock;
    const Parameters& parameters_;
    Clock::time_point start_;
    double lastReport_ = 0.0;
};

} // namespace engine
