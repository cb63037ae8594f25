// The screens for files the program cannot work with: the CONFIGURATION
// PROBLEM of too few file handles and the DISK READ ERROR of a player's file.
#pragma once

#include "data/roster.h"

namespace ct {

void showConfigurationProblem();
enum class DiskReadErrorKind { notFound, incorrectSize };
void showDiskReadError(const RosterState& roster, DiskReadErrorKind kind);

}  // namespace ct
