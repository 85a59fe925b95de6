// The system calls the program's own code reaches through the layer: appending to and
// closing the log, private folders, the local time, the process priority.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/FileIo.h"
#include "platform/Folders.h"
#include "platform/SystemFacts.h"
#include "tests/TestSupport.h"

namespace {

TEST(ServiceCalls, AppendingAddsTheBytesAndClosingLetsTheDescriptorGo) {
  const std::string file = MakeTempFolder("append") + "log.txt";
  const int fd = OpenForAppending(file, true);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(AppendToFile(fd, "one\r\n"));
  EXPECT_TRUE(AppendToFile(fd, "two\r\n"));
  CloseFile(fd);
  errno = 0;
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
  EXPECT_EQ(ReadFileBytes(file), "one\r\ntwo\r\n");
  EXPECT_FALSE(AppendToFile(fd, "three\r\n")) << "a closed descriptor takes nothing";
}

TEST(ServiceCalls, APrivateFolderIsForItsOwnerAloneAndMadeOnlyOnce) {
  const std::string folder = MakeTempFolder("private") + "store";
  const mode_t mask = ::umask(022);
  EXPECT_TRUE(CreatePrivateFolder(folder));
  ::umask(mask);
  struct stat info{};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_FALSE(CreatePrivateFolder(folder)) << "there already";
  EXPECT_FALSE(CreatePrivateFolder(folder + "/missing/inner")) << "no parent";
}

// Three hours east of Greenwich all year: the local hour is the universal one plus three.
TEST(ServiceCalls, TheLocalTimeFollowsTheTimeZone) {
  const char* const old = std::getenv("TZ");
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TZ", "XYZ-3", 1);
  ::tzset();
  const std::time_t before = std::time(nullptr);
  const std::tm local = LocalTimeNow();
  const std::time_t after = std::time(nullptr);
  std::tm universal{};
  ::gmtime_r(&before, &universal);
  if (old != nullptr) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
  EXPECT_EQ(local.tm_gmtoff, 3 * 3600);
  if (before == after) {
    EXPECT_EQ(local.tm_hour, (universal.tm_hour + 3) % 24);
    EXPECT_EQ(local.tm_min, universal.tm_min);
    EXPECT_EQ(local.tm_sec, universal.tm_sec);
  }
}

// Lowering the priority is allowed to everyone; raising it back may be refused, so the
// test leaves the process lower, as the clock measurement's test does.
TEST(ServiceCalls, ThePriorityIsReadAndSetForTheProcess) {
  ASSERT_EQ(::setpriority(PRIO_PROCESS, 0, 5), 0);
  EXPECT_EQ(ProcessPriority(), 5);
  EXPECT_TRUE(SetProcessPriority(9));
  EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), 9);
  // -1 is a priority too, not a failure.
  if (::setpriority(PRIO_PROCESS, 0, -1) == 0) {
    EXPECT_EQ(ProcessPriority(), -1);
    ::setpriority(PRIO_PROCESS, 0, 9);
  }
  if (::geteuid() != 0) {
    EXPECT_FALSE(SetProcessPriority(-20)) << "raising needs privileges";
  }
}

}  // namespace
