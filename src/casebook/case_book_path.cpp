/*
 * Picks the case book file and reports the running program's folder. A cases.db beside a program
 * that is not installed wins; otherwise the path is built under XDG_DATA_HOME, then HOME's
 * .local/share, then the current folder. programFolder supplies the folder that
 * defaultCaseBookPath takes.
 */
#include "casebook/case_book_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace xichen::casebook {

std::string defaultCaseBookPath(const std::string& programDir) {
    namespace fs = std::filesystem;
    // Errors go into ec instead of throwing, so a path that cannot be checked counts as absent.
    std::error_code ec;
    if (!programDir.empty()) {
        // An installed program has its desktop entry in the share folder beside its bin folder.
        const bool installed = fs::exists(fs::path(programDir) / "../share/applications/xichentong.desktop", ec);
        const fs::path beside = fs::path(programDir) / "cases.db";
        if (!installed && fs::is_regular_file(beside, ec))
            return beside.string();
    }
    std::string data;
    // A relative XDG_DATA_HOME is skipped, so HOME decides.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        data = std::string(home) + "/.local/share";
    else
        data = ".";
    return data + "/xichentong/cases.db";
}

std::string programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace xichen::casebook
