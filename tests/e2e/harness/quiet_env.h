// The environment of a program under test with nothing of the machine's own.
#pragma once

#include <map>
#include <string>

namespace e2e {

// Support folder, home and runtime folder in the folder; no display, buses or sound server (their
// addresses lead into the folder, where nothing listens); Qt offscreen. Entries of more replace these.
std::map<std::string, std::string> quietEnv(const std::string& folder,
                                            const std::map<std::string, std::string>& more = {});
// The same in a test's temporary folder (anything whose path() has toStdString()).
template <class Folder>
std::map<std::string, std::string> quietEnv(const Folder& folder,
                                            const std::map<std::string, std::string>& more = {}) {
    return quietEnv(folder.path().toStdString(), more);
}

}  // namespace e2e
