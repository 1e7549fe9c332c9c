#pragma once
// The seam to the geometry kit: the kit refuses input by raising its error, which nothing above
// the geometry classes expects. Code here that calls into the kit goes through KitCall, so that
// a refusal becomes a status and the process goes on.
#include <utility>

#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/kit/OdResultOf.h"

namespace Kv {

// Runs `call`; eOk when it returns, eInvalidInput when the kit refused its input.
template <class Call>
Qycore::ErrorStatus KitCall(Call&& call) {
  return OdResultOf(std::forward<Call>(call)) == eOk ? Qycore::eOk : Qycore::eInvalidInput;
}

}  // namespace Kv
