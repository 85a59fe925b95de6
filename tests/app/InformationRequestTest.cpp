#include "app/InformationRequest.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

using Parameters = std::vector<std::string>;

// The program's standard output while a test runs: the answer goes there through the
// same writer as in the program, and is kept here; a failed write can be made to
// happen, as on a full disk.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput() : saved_(std::cout.rdbuf(kept_.rdbuf())) {}
  ~CapturedStandardOutput() { std::cout.rdbuf(saved_); }
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

  std::string Text() const { return kept_.str(); }
  void FailWrites() { std::cout.setstate(std::ios::badbit); }

 private:
  std::ostringstream kept_;
  std::streambuf* saved_;
};

TEST(FindInformationRequest, TakesTheFirstExactQuestionBeforeALoneDoubleDash) {
  const std::pair<Parameters, InformationRequest> cases[] = {
      {{}, InformationRequest::None},
      {{"/L"}, InformationRequest::None},
      {{"--help"}, InformationRequest::Help},
      {{"--version"}, InformationRequest::Version},
      {{"/L", "--help"}, InformationRequest::Help},
      {{"--version", "--help"}, InformationRequest::Version},
      {{"--help", "--version"}, InformationRequest::Help},
      // Only the exact words: anything else is a parameter like any other.
      {{"--HELP"}, InformationRequest::None},
      {{"-h"}, InformationRequest::None},
      {{"--help=1"}, InformationRequest::None},
      {{"x--version"}, InformationRequest::None},
      {{"/?"}, InformationRequest::None},
      // After "--" a parameter is never a question.
      {{"--", "--help"}, InformationRequest::None},
      {{"--version", "--", "--help"}, InformationRequest::Version},
  };
  for (const auto& [parameters, expected] : cases) {
    EXPECT_EQ(FindInformationRequest(parameters), expected) << ::testing::PrintToString(parameters);
  }
}

TEST(InformationRequest, VersionIsTheNameAndTheVersionOnOneLine) {
  CapturedStandardOutput out;
  ASSERT_TRUE(AnswerInformationRequest(InformationRequest::Version, "flimmerbox"));
  EXPECT_EQ(out.Text(), "Flimmerbox 1.1\n");
}

TEST(InformationRequest, UsageIsGermanUtf8AndNamesTheCommandAsStarted) {
  CapturedStandardOutput out;
  ASSERT_TRUE(AnswerInformationRequest(InformationRequest::Help, "flimmerbox-\xD0\xA4"));
  const std::string usage = out.Text();
  EXPECT_EQ(usage.rfind("Aufruf: flimmerbox-\xD0\xA4 [/L]", 0), 0u) << usage;
  EXPECT_NE(usage.find("n\xC3\xA4" "chste F\xC3\xA4rbung"), std::string::npos) << usage;  // "ä" in UTF-8
  EXPECT_EQ(usage.find('\xE4'), std::string::npos) << "Windows-1252 left in the output";
  EXPECT_EQ(usage.back(), '\n');
}

TEST(InformationRequest, AWriteThatFailsIsReported) {
  CapturedStandardOutput out;
  out.FailWrites();
  EXPECT_FALSE(AnswerInformationRequest(InformationRequest::Help, "flimmerbox"));
  EXPECT_FALSE(AnswerInformationRequest(InformationRequest::Version, "flimmerbox"));
}

}  // namespace
