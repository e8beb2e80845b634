#pragma once
// Base of every event argument handed to the event pool. An argument object is made per firing;
// once fired, the pool owns it and frees it after delivery.

namespace framework {

class GameEventArgs {
 public:
  virtual ~GameEventArgs() = default;
  // The event id handlers are subscribed under.
  virtual int Id() const = 0;
  // Resets the payload; called by the pool before the object is freed.
  virtual void Clear() = 0;
};

}  // namespace framework
