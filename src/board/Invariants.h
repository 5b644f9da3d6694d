#pragma once
// A full check of what every editing operation keeps true of the board state,
// for tests and fuzz harnesses. Too slow for the window's own use.

#include <string>

#include "board/BoardState.h"

namespace morvik {

// True when the state is sound; otherwise false, and *why (when given) names the
// first fault found.
bool checkInvariants(const BoardState& state, std::string* why);

}  // namespace morvik
