// Makes and destroys message loops: the application's main loop and those of modal dialogs.
#pragma once
#include <memory>

#include "base/IObjRef.h"

namespace SWUI {

class SMessageLoop;

struct IMsgLoopFactory : public IObjRef {
  virtual SMessageLoop* CreateMsgLoop() = 0;
  virtual void DestroyMsgLoop(SMessageLoop* loop) = 0;
  virtual ~IMsgLoopFactory() = default;
};

// Gives a loop back to the factory that made it. The holder keeps that factory alive for as
// long as the loop (it holds a reference of its own to it).
class SMsgLoopReturn {
 public:
  SMsgLoopReturn() = default;
  explicit SMsgLoopReturn(IMsgLoopFactory* factory) : m_factory(factory) {}
  void operator()(SMessageLoop* loop) const { m_factory->DestroyMsgLoop(loop); }

 private:
  IMsgLoopFactory* m_factory = nullptr;
};

// A loop owned by its holder.
using SOwnedMsgLoop = std::unique_ptr<SMessageLoop, SMsgLoopReturn>;

// A new loop of the factory, owned; null when the factory made none.
inline SOwnedMsgLoop MakeMsgLoop(IMsgLoopFactory* factory) {
  return SOwnedMsgLoop(factory->CreateMsgLoop(), SMsgLoopReturn(factory));
}

}  // namespace SWUI
