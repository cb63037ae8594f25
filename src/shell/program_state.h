// Every subsystem's program-wide state back to how a fresh start finds it.
#pragma once

namespace ct {

// Every subsystem's state as a fresh start finds it.
void resetProgramState();

}  // namespace ct
