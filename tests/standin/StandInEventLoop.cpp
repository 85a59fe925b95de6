// The services' event loop for the stand-in tests, which run no loop of a toolkit:
// no time passes and no descriptor turns readable by itself, so a watch and a timer
// only keep what they were told; a quiet run returns at once; a task for the loop goes
// to the widgetset's CallSoon, which the stand-in queues for the test to run.
#include <vector>

#include "platform/Application.h"
#include "platform/posix/EventLoop.h"

struct ReadWatch::Impl {
  bool enabled = true;
};

ReadWatch::ReadWatch(int, std::function<void()>) : impl_(std::make_unique<Impl>()) {}
ReadWatch::~ReadWatch() = default;
void ReadWatch::SetEnabled(bool enabled) { impl_->enabled = enabled; }

struct LoopTimer::Impl {
  bool active = false;
};

LoopTimer::LoopTimer(std::function<void()>, TimerPrecision) : impl_(std::make_unique<Impl>()) {}
LoopTimer::~LoopTimer() = default;
void LoopTimer::StartOnce(int) { impl_->active = true; }
void LoopTimer::StartRepeating(int) { impl_->active = true; }
void LoopTimer::Stop() { impl_->active = false; }
bool LoopTimer::Active() const { return impl_->active; }

struct QuietRun::Impl {};

QuietRun::QuietRun() : impl_(std::make_unique<Impl>()) {}
QuietRun::~QuietRun() = default;
void QuietRun::RunAtMost(int) {}
void QuietRun::Quit() {}

void RunFromLoop(std::function<void()> task) { CallSoon(std::move(task)); }

// No application object goes while the tests run.
void AtApplicationEnd(std::function<void()> farewell) {
  static std::vector<std::function<void()>> farewells;
  farewells.push_back(std::move(farewell));
}
