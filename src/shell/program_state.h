// Every subsystem's program-wide state back to how a fresh start finds it.
#pragma once

namespace ct {

void resetProgramState();

}  // namespace ct
