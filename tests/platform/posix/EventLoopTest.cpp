// The event loop the system services run on, as the program's toolkit provides it.
#include "platform/posix/EventLoop.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "tests/TestSupport.h"

namespace {

// Both ends are non-blocking, so Take can read until nothing is left: on an empty pipe read
// returns -1 at once instead of waiting for a byte.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0); }
  ~Pipe() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  void Put() { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
  void Take() {
    char byte;
    while (::read(ends[0], &byte, 1) > 0) {
    }
  }
  int ends[2] = {-1, -1};
};

TEST(EventLoop, AReadWatchCallsWhileTheDescriptorHasSomethingAndIsEnabled) {
  Pipe pipe;
  int calls = 0;
  ReadWatch watch(pipe.ends[0], [&] {
    ++calls;
    // Empties the pipe inside the callback. A byte left in it would keep the descriptor readable,
    // and calls would go past the 1 that is waited for.
    pipe.Take();
  });
  QTest::qWait(50);
  EXPECT_EQ(calls, 0) << "nothing to read yet";
  pipe.Put();
  ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
  watch.SetEnabled(false);
  // This byte stays unread while the watch is off, so enabling it again must bring the second call
  // without another write.
  pipe.Put();
  QTest::qWait(50);
  EXPECT_EQ(calls, 1) << "disabled";
  watch.SetEnabled(true);
  EXPECT_TRUE(WaitUntil([&] { return calls == 2; }));
}

TEST(EventLoop, ATimerCallsOnceOrEveryIntervalUntilStopped) {
  int calls = 0;
  LoopTimer timer([&] { ++calls; });
  EXPECT_FALSE(timer.Active());
  timer.StartOnce(20);
  EXPECT_TRUE(timer.Active());
  ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
  EXPECT_FALSE(timer.Active());
  // Four times the 20 ms interval, long enough for a timer that wrongly repeats to show itself.
  QTest::qWait(80);
  EXPECT_EQ(calls, 1);
  timer.StartRepeating(10);
  ASSERT_TRUE(WaitUntil([&] { return calls >= 4; }));
  EXPECT_TRUE(timer.Active());
  timer.Stop();
  EXPECT_FALSE(timer.Active());
  const int stoppedAt = calls;
  QTest::qWait(60);
  EXPECT_EQ(calls, stoppedAt);
}

TEST(EventLoop, APreciseTimerCallsNoEarlierThanAsked) {
  QElapsedTimer clock;
  // -1 means not fired yet, since elapsed() gives 0 or more once the clock runs.
  qint64 firedAfter = -1;
  LoopTimer timer([&] { firedAfter = clock.elapsed(); }, TimerPrecision::Precise);
  clock.start();
  timer.StartOnce(300);
  ASSERT_TRUE(WaitUntil([&] { return firedAfter >= 0; }));
  // The clock counts whole milliseconds, so one is allowed for rounding: 299 passes for the 300
  // asked.
  EXPECT_GE(firedAfter, 299);
  EXPECT_LT(firedAfter, 1000);
}

TEST(EventLoop, AQuietRunEndsOnQuitOrAtItsDeadline) {
  QuietRun run;
  QElapsedTimer clock;
  clock.start();
  run.RunAtMost(150);
  EXPECT_GE(clock.elapsed(), 149) << "ran to its deadline";
  LoopTimer quit([&] { run.Quit(); });
  quit.StartOnce(20);
  clock.restart();
  run.RunAtMost(2000);
  // The deadline is 2000 ms here, so a return within 1000 can only come from Quit.
  EXPECT_LT(clock.elapsed(), 1000) << "ended by Quit";
}

TEST(EventLoop, ATaskFromTheLoopRunsAfterTheCurrentEvent) {
  bool ran = false;
  RunFromLoop([&] { ran = true; });
  // Nothing has run the loop since the call above, so a task called directly instead of queued
  // would show here.
  EXPECT_FALSE(ran);
  EXPECT_TRUE(WaitUntil([&] { return ran; }));
}

}  // namespace
