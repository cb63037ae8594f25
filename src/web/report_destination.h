// Where the season and career pages may be written: the page replaces what
// stands at its name, so only a regular file (or a name not taken yet) is
// one, never a link, a FIFO or a device that happens to end in .html.
#pragma once

#include <string>

namespace ct {

class Files;

// What keeps the page from going to the path, empty when nothing does.
std::string reportDestinationProblem(const std::string& path);

// Writes the page through the file layer; what went wrong in words, empty
// when the page is on the disk.
std::string saveReportPage(Files& files, const std::string& path, const std::string& html);

}  // namespace ct
