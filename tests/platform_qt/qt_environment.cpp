// Registers the application object of the Qt platform tests.
#include "print_qt/pdf_support.h"

namespace {
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new korvane::QtEnvironment);
}
