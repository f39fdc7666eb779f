// Kaldrin started as a service starts it: without a display, nothing on its
// standard input, its standard error kept.
#pragma once

#include <fcntl.h>
#include <spawn.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/process.h"

extern char** environ;

namespace agenttest {

// Runs the installation's Kaldrin; its exit code (-1 when it did not start or
// did not end within a minute, then stopped: the test fails, it does not
// hang), its standard error in err, made CP1251 as the tests' texts are.
inline int RunKaldrinHeadless(const test::Installation& inst, std::string& err) {
    const std::string program = inst.dir().native("Kaldrin");
    const std::string errFile = inst.dir().native("stderr.txt");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        if (var.rfind("DISPLAY=", 0) == 0 || var.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
        env.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    const int rc = test::WaitProgram(pid, 60000);
    std::ifstream in(errFile, std::ios::binary);
    err = Utf8ToCp1251(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return rc;
}

} // namespace agenttest
