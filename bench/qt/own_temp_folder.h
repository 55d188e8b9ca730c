#pragma once
// A temporary folder of a benchmark's own for a client's lock, lobby socket
// and files (TMPDIR and VASK_CLIENT_DIR point there while it lives): another
// client or lobby on the machine neither blocks the benchmark nor is hurt.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vask {

struct OwnTempFolder {
  OwnTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp) before = tmp;
    std::string pattern = (before.empty() ? std::string("/tmp") : before) + "/vask-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    path = pattern;
    ::setenv("TMPDIR", path.c_str(), 1);
    ::setenv("VASK_CLIENT_DIR", path.c_str(), 1);
  }
  ~OwnTempFolder() {
    if (before.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", before.c_str(), 1);
    ::unsetenv("VASK_CLIENT_DIR");
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;
  std::string before, path;
};

// A lobby title of the process's own.
inline std::string OwnLobbyTitle() { return "Vask山庄-bench-" + std::to_string(::getpid()); }

}  // namespace vask
