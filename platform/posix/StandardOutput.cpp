/*
 * Writes the text to standard output unchanged and flushes, so that a failed write shows in the
 * result.
 */
#include "platform/StandardOutput.h"

#include <iostream>

bool AnswerOnStandardOutput(const std::string& utf8, const std::string&) {
  std::cout << utf8;
  std::cout.flush();
  return static_cast<bool>(std::cout);
}
