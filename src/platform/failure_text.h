// The text a failure is shown with when the program catches whatever was thrown.
#pragma once

#include <exception>
#include <new>
#include <string>

namespace korvane {

// The description of the exception being handled, as the user is shown it. Call it only inside a
// catch block.
inline std::string CurrentFailureText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown failure";
  }
}

}  // namespace korvane
