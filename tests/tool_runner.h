// Runs orv-tool as a player does, for the tests of its commands.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "file_support.h"

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Arguments here are fixed by the tests; no outside text reaches the shell.
// Standard error goes through a file in `scratch`.
inline ToolRun runTool(const std::string& arguments, const std::filesystem::path& scratch) {
    const std::filesystem::path errPath = scratch / "stderr.txt";
    const std::string command = std::string(ORV_BUILD_DIR) + "/orv-tool " + arguments + " 2>" + errPath.string();
    ToolRun run{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = fileText(errPath);
    std::filesystem::remove(errPath);
    return run;
}
