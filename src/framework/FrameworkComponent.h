#pragma once
// Base of every framework service (event pool, resource loader, setting store, ...) and of the
// game's own framework components. A component registers with the Framework when it is
// created and gets a per-frame step; the game reaches components through the registry by type.

#include <string_view>

namespace framework {

class FrameworkComponent {
 public:
  virtual ~FrameworkComponent() = default;
  // Stable type name used by the launch configuration ("Event", "Resource", "TableComponent").
  virtual std::string_view TypeName() const = 0;
  // When the per-frame step runs: every Early component in registration order, then every Late
  // one. The event pool is Late, so it delivers what the other steps fired in the same frame.
  enum class UpdatePhase { Early, Late };
  virtual UpdatePhase Phase() const { return UpdatePhase::Early; }
  // Per-frame step, called by the Framework before the procedures run (see Phase).
  // `elapseSeconds` is scaled game time, `realElapseSeconds` unscaled.
  virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
  // Called once when the game quits, in reverse registration order.
  virtual void Shutdown() {}
};

}  // namespace framework
