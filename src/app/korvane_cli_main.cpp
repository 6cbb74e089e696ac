// korvane-cli: the whole job without a window.
#include <iostream>
#include <memory>

#include "model/sail_design.h"

int main() {
  auto d = std::make_unique<korvane::SailDesign>();
  korvane::NewSailDefaults(*d);
  std::cout << d->SailName << '\n';
  return 0;
}
