#include "core/SDefMsgLoopFactory.h"

#include <memory>

#include "core/SMessageLoop.h"

namespace SWUI {

SMessageLoop* SDefMsgLoopFactory::CreateMsgLoop() { return new SMessageLoop(); }

void SDefMsgLoopFactory::DestroyMsgLoop(SMessageLoop* loop) {
  const std::unique_ptr<SMessageLoop> made(loop);  // the loop this factory made goes
}

}  // namespace SWUI
