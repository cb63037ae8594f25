#include "platform/platform.h"

#include <stdexcept>

namespace ct {

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    if (current == nullptr) throw std::logic_error("no platform installed");
    return *current;
}

void setPlatform(Platform* machine) { current = machine; }

}  // namespace ct
