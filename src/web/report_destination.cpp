/*
 * Checks where a report may be written and turns a failed write into words. writeSeasonReport
 * calls reportDestinationProblem before reading anything and saveReportPage at the end. The check
 * uses lstat, so a symbolic link is judged as itself and not by its target.
 */
#include "web/report_destination.h"

#include <sys/stat.h>

#include "team/team_folder.h"
#include "web/report_page.h"

namespace ct {

namespace {

// Names the kind of entry that is not a regular file, testing for a link first; any mode that
// matches none of the tests gets the last phrase.
std::string kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string reportDestinationProblem(const std::string& path) {
    if (!isPageName(path)) return "the report's file name must end in .html";
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return "";  // not there yet, or the write will say why
    if (S_ISREG(status.st_mode)) return "";
    return path + " is " + kindOf(status.st_mode) +
           "; the report replaces what is there, so it goes only to a regular file or a new name";
}

std::string saveReportPage(Files& files, const std::string& path, const std::string& html) {
    if (int code = writeReportPage(files, path, html)) return path + " could not be written: " + plainReason(code);
    return "";
}

}  // namespace ct
