#include "platform/Application.h"

namespace {
std::string applicationTitle;
}

void SetApplicationTitle(const std::string& title) { applicationTitle = title; }

const std::string& ApplicationTitle() { return applicationTitle; }
