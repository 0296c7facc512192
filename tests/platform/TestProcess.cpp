#include "support/ProcessGuard.h"

// Each case leaves the process as it found it, so the binary also runs whole.
static const bool processGuarded = TestSupport::InstallProcessGuard();
