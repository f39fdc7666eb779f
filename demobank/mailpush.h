// The bank's change of the client's mail log-on, as a bank pushes one: a new
// password that the demo bank takes from now on, and the same log-on written
// into the installation's database as the bank's mail parameters, which the
// next mail session of every workstation and of the agent takes over.
#pragma once
#include <string>

namespace demobank {

// On the demo of the folder (<folder>/client, <folder>/bank, made by
// demobank --setup). An installation on a server whose list names no login
// is written as the login the given server list (the set-up's) names.
// Answers what it did; throws std::runtime_error with the reason (and which
// list to give), leaving the bank's log-on as it was.
std::string PushMailLogon(const std::string& demoFolder, const std::string& serviceFile = std::string());

} // namespace demobank
