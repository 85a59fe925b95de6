#include "app/InformationRequest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Parameters = std::vector<std::string>;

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
  std::ostringstream out;
  ASSERT_TRUE(AnswerInformationRequest(InformationRequest::Version, "flimmerbox", out));
  EXPECT_EQ(out.str(), "Flimmerbox 1.1\n");
}

TEST(InformationRequest, UsageIsGermanUtf8AndNamesTheCommandAsStarted) {
  std::ostringstream out;
  ASSERT_TRUE(AnswerInformationRequest(InformationRequest::Help, "flimmerbox-\xD0\xA4", out));
  const std::string usage = out.str();
  EXPECT_EQ(usage.rfind("Aufruf: flimmerbox-\xD0\xA4 [/L]", 0), 0u) << usage;
  EXPECT_NE(usage.find("n\xC3\xA4" "chste F\xC3\xA4rbung"), std::string::npos) << usage;  // "ä" in UTF-8
  EXPECT_EQ(usage.find('\xE4'), std::string::npos) << "Windows-1252 left in the output";
  EXPECT_EQ(usage.back(), '\n');
}

TEST(InformationRequest, AWriteThatFailsIsReported) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_FALSE(AnswerInformationRequest(InformationRequest::Help, "flimmerbox", out));
  EXPECT_FALSE(AnswerInformationRequest(InformationRequest::Version, "flimmerbox", out));
}

}  // namespace
