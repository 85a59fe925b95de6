// The single instance on Windows: a named mutex held across processes, and the
// running instance's windows found and brought forward by a second start.
#include <gtest/gtest.h>

#include "platform/SingleInstance.h"
#include "tests/platform/windows/WindowsTestSupport.h"

namespace {

// The WindowScan tests need windows: they run where Wine has a display driver (its
// null one will do); without one every call about windows waits for the desktop.

std::string UniqueName(const char* what) {
  // The process id keeps two runs at the same time from sharing a mutex, event or window title:
  // process 1234 gets "FlimmerboxTest-mutex-1234".
  return std::string("FlimmerboxTest-") + what + "-" + std::to_string(::GetCurrentProcessId());
}

// A helper started with the mode and name, with its ready and quit events.
struct Helper {
  // Set by the helper once its mutex is held or its windows exist.
  HANDLE ready;
  HANDLE quit;
  // Null when the program could not be started; WaitForHelper closes it.
  HANDLE process;
};

Helper StartReadyHelper(const std::string& mode, const std::string& name) {
  // Both events must exist before the process starts: the helper only opens them by name and ends
  // with 3 if one is missing.
  Helper helper{MakeEvent(name + "-ready"), MakeEvent(name + "-quit"), nullptr};
  helper.process = StartHelper(mode + " " + name);
  return helper;
}

bool WaitUntilReady(const Helper& helper) {
  // Waiting for the process as well ends the wait at once when a helper dies early. If both are
  // signalled, the lower index wins, so a helper that was ready still counts.
  const HANDLE either[] = {helper.ready, helper.process};
  return ::WaitForMultipleObjects(2, either, FALSE, 10000) == WAIT_OBJECT_0;
}

// Asks the helper to end and returns its exit code. All three handles are closed afterwards, so a
// Helper can be ended only once.
int EndHelper(Helper& helper) {
  ::SetEvent(helper.quit);
  const int code = WaitForHelper(helper.process, 10000);
  ::CloseHandle(helper.ready);
  ::CloseHandle(helper.quit);
  return code;
}

TEST(WindowsInstance, TheMutexIsHeldByOneProcessAtATimeAndFreedWhenItEnds) {
  const std::string name = UniqueName("mutex");
  Helper helper = StartReadyHelper("--hold-mutex", name);
  ASSERT_NE(helper.process, nullptr);
  ASSERT_TRUE(WaitUntilReady(helper)) << "the helper did not take the mutex";
  EXPECT_EQ(InstanceLock::Acquire(name, nullptr), nullptr) << "another process holds it";
  EXPECT_EQ(EndHelper(helper), 0);
  // EndHelper has waited for the process to end, so its hold on the mutex is gone by now.
  const auto lock = InstanceLock::Acquire(name, nullptr);
  ASSERT_NE(lock, nullptr) << "the ended process let go of it";
  EXPECT_TRUE(lock->Listening());
}

TEST(WindowsInstance, TheHelperCannotTakeTheMutexThisProcessHoldsUntilItLetsGo) {
  const std::string name = UniqueName("held-here");
  auto lock = InstanceLock::Acquire(name, nullptr);
  ASSERT_NE(lock, nullptr);
  Helper refused = StartReadyHelper("--hold-mutex", name);
  // A refused helper returns before it signals ready, so there is no WaitUntilReady here; its exit
  // code tells the result.
  EXPECT_EQ(EndHelper(refused), 2) << "the helper ends with 2 when the mutex is taken";
  lock.reset();
  // The same event names can be used again: EndHelper closed the last handles to the old events,
  // so new, unsignalled ones are made.
  Helper taking = StartReadyHelper("--hold-mutex", name);
  EXPECT_TRUE(WaitUntilReady(taking));
  EXPECT_EQ(EndHelper(taking), 0);
}

TEST(WindowScan, WithoutAWindowOfTheNameTheSecondStartGivesUpAtItsTime) {
  const ULONGLONG start = ::GetTickCount64();
  EXPECT_FALSE(ActivateRunningInstance(UniqueName("no-window"), "", 300));
  const ULONGLONG spent = ::GetTickCount64() - start;
  // The bounds are loose around the 300 ms asked for: the tick count moves in coarse steps, and a
  // busy machine may take longer.
  EXPECT_GE(spent, 200u);
  EXPECT_LT(spent, 2000u);
}

TEST(WindowScan, TheRunningInstancesWindowOfThatTitleIsRestoredAndNoOther) {
  const std::string name = UniqueName("windows");
  Helper helper = StartReadyHelper("--show-windows", name);
  ASSERT_NE(helper.process, nullptr);
  ASSERT_TRUE(WaitUntilReady(helper)) << "the helper made no windows";
  // These titles must match, letter for letter, the ones ShowWindowsUntilAsked gives its windows.
  const HWND main = ::FindWindowA(nullptr, ("Maker - " + name + " 1.1 - Freeware").c_str());
  const HWND hidden = ::FindWindowA(nullptr, ("Hidden " + name).c_str());
  const HWND other = ::FindWindowA(nullptr, "Another program");
  ASSERT_TRUE(main && hidden && other);
  // Without this, finding the window not minimised later would prove nothing.
  ASSERT_TRUE(::IsIconic(main));
  EXPECT_TRUE(ActivateRunningInstance(name, "", 2000));
  EXPECT_FALSE(::IsIconic(main)) << "restored";
  EXPECT_TRUE(::IsWindowVisible(main));
  EXPECT_FALSE(::IsWindowVisible(hidden)) << "a hidden window stays hidden";
  EXPECT_TRUE(::IsIconic(other)) << "another title is not the program's";
  EXPECT_EQ(EndHelper(helper), 0);
}

TEST(WindowScan, ThisProcessesOwnWindowIsNotTheRunningInstances) {
  const std::string name = UniqueName("own");
  WNDCLASSA description{};
  description.lpfnWndProc = ::DefWindowProcA;
  description.hInstance = ::GetModuleHandleA(nullptr);
  description.lpszClassName = "FlimmerboxOwnWindow";
  ::RegisterClassA(&description);
  // Visible, minimised and titled with the name, this window differs from one to be restored only
  // in belonging to the calling process.
  const HWND own = ::CreateWindowA("FlimmerboxOwnWindow", name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE,
                                   0, 0, 100, 100, nullptr, nullptr, description.hInstance, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(ActivateRunningInstance(name, "", 200));
  EXPECT_TRUE(::IsIconic(own));
  ::DestroyWindow(own);
}

}  // namespace
