// Every subsystem's program-wide state back to how a fresh start finds it.
#pragma once

namespace ct {

// The steps lower layers take from higher ones (the box score's printout).
void connectLayers();
// Every subsystem's state as a fresh start finds it, the layers connected.
void resetProgramState();

}  // namespace ct
