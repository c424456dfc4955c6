#include "saves/ServerHooks.h"

#include "platform/core/ResetRegistry.h"
#include "saves/NullServerHooks.h"

namespace {

std::unique_ptr<ServerHooks>& installed() {
    static std::unique_ptr<ServerHooks> hooks;
    return hooks;
}

// A full engine reset (every test) starts without a service again.
const mvz::OnReset forgetService([] { installed().reset(); });

}  // namespace

ServerHooks& serverHooks() {
    static NullServerHooks standIn;
    if (installed()) return *installed();
    return standIn;
}

void setServerHooks(std::unique_ptr<ServerHooks> hooks) { installed() = std::move(hooks); }
