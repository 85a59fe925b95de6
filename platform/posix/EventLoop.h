#pragma once
// The little of an event loop the system services need: a descriptor watched for
// reading, timers, and a run of the loop that holds user input back. Everything here
// is called on the GUI thread, and every callback comes from the loop there. The
// program's toolkit provides the loop (platform/qt/EventLoop.cpp).
#include <functional>
#include <memory>

// Calls onReadable from the loop whenever the descriptor has something to read (or
// has been hung up), while the watch is enabled. The descriptor stays the caller's.
class ReadWatch {
 public:
  ReadWatch(int fd, std::function<void()> onReadable);
  ~ReadWatch();
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;

  void SetEnabled(bool enabled);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// How closely a timer keeps its time: coarse may be late by up to 5 % of the
// interval, which lets the system wake less often; precise keeps the millisecond.
enum class TimerPrecision { Coarse, Precise };

// Calls onTimeout from the loop: once, or every interval until stopped. Starting
// again starts afresh.
class LoopTimer {
 public:
  explicit LoopTimer(std::function<void()> onTimeout, TimerPrecision precision = TimerPrecision::Coarse);
  ~LoopTimer();
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;

  void StartOnce(int ms);
  void StartRepeating(int ms);
  void Stop();
  bool Active() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A run of the loop inside the current one with user input held back: timers,
// descriptors and painting go on, keys and clicks wait.
class QuietRun {
 public:
  QuietRun();
  ~QuietRun();
  QuietRun(const QuietRun&) = delete;
  QuietRun& operator=(const QuietRun&) = delete;

  // Runs until Quit is called from within, or for at most ms, timed precisely.
  void RunAtMost(int ms);
  void Quit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Calls task once the loop has finished the event being handled, as a deferred
// deletion would, or when the application object goes, whichever comes first: for an
// object that must not go while its own callback runs. Needs the application object.
void RunFromLoop(std::function<void()> task);

// Calls farewell when the application object goes. Needs the application object.
void AtApplicationEnd(std::function<void()> farewell);
