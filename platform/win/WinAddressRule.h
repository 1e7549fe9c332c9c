#pragma once
// Which web addresses the program may hand on or fetch. An https address may go anywhere a
// setting named; plain http goes only to the loopback address or to a host the program's
// setting lists (none by default), because it crosses the network unprotected. Any other
// address counts as empty, and a refusal writes one debug line.
#include <string>
#include <string_view>
#include <vector>

// True for "http://..." and "https://..." (either case).
bool WinIsWebAddress(std::string_view text);
// True when the address may be used; a refused one writes one debug line.
bool WinAddressAllowed(std::string_view address);
// The hosts plain http may also reach (compared without regard to case); empty by default.
void WinSetPlainHttpHosts(std::vector<std::string> hosts);
