#pragma once
// The one place where the kit's refusal becomes a status. The kit raises OdError for input it
// refuses; a caller that goes on after a refusal runs the call through OdResultOf and tests the
// code it answers. Every other exception passes through untouched: std::bad_alloc above all,
// which no caller here can mend.
#include <utility>

#include "geometry/kit/OdError.h"

// Runs `call`; eOk when it returns, the code of the kit's error when the kit refused.
template <class Call>
OdResult OdResultOf(Call&& call) {
  try {
    std::forward<Call>(call)();
    return eOk;
  } catch (const OdError& error) {
    return error.code();
  }
}

// The same, handing the refusal to `refused` (a description for a log or a message) first.
template <class Call, class Refused>
OdResult OdResultOf(Call&& call, Refused&& refused) {
  try {
    std::forward<Call>(call)();
    return eOk;
  } catch (const OdError& error) {
    std::forward<Refused>(refused)(error);
    return error.code();
  }
}
