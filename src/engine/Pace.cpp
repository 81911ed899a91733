#include "Pace.h"

namespace engine {

Pace::Pace(const Parameters& parameters) : parameters_(parameters), start_(Clock::now()) {}

double Pace::elapsed() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

bool Pace::expired() const {
    // What is left after the search (the layouts' geometry) and the last
    // piece of work in flight take a little time of their own; stopping
    // slightly early keeps the whole call within the caller's time.
    constexpr double kReserve = 0.03;
    return !underIterationBudget() && elapsed() >= (1.0 - kReserve) * parameters_.timeLimitSeconds;
}

void Pace::tick() {
    if (elapsed() - lastReport_ >= kReportInterval) report();
}

void Pace::report() {
    if (parameters_.onProgress) parameters_.onProgress();
    lastReport_ = elapsed();
}

} // namespace engine
