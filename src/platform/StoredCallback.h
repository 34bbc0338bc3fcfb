#pragma once
// Calling a callback that a view keeps in a member. What the callback does may
// replace or clear that member while it runs (a row reloaded by its own
// button is handed a new action, a pop hands the bar a new back action), which
// would destroy the running closure and everything it captured. The call runs
// a copy, so the closure lives until it returns.
#include <functional>
#include <utility>

namespace platform {

template <typename... Params, typename... Args>
void callStored(const std::function<void(Params...)>& stored, Args&&... args) {
  if (!stored) return;
  const std::function<void(Params...)> running = stored;
  running(std::forward<Args>(args)...);
}

}  // namespace platform
