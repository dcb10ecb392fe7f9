// Finding the test tools on the machine.
#include "tools.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace e2e {

// Searches PATH for an executable, and tells whether the run is under CI.
std::string findTool(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to two standard folders.
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string full = dir + "/" + name;
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

bool underCi() {
    const char* ci = std::getenv("CI");
    // The exact text is needed: CI=1 still skips.
    return ci && std::string(ci) == "true";
}

}  // namespace e2e
