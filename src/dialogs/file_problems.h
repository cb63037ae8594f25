// The screens for files the program cannot work with: the CONFIGURATION
// PROBLEM of too few file handles and the DISK READ ERROR of a player's file.
#pragma once

namespace ct {

void showConfigurationProblem();
enum class DiskReadErrorKind { notFound, incorrectSize };
void showDiskReadError(DiskReadErrorKind kind);

}  // namespace ct
