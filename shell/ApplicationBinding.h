#pragma once

#include "platform/core/Component.h"

// A scene component kept for the editor's scenes; it does nothing.
class ApplicationBinding : public mvz::Component {};
