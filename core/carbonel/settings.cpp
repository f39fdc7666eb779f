#include "settings.h"

namespace carbonel {
namespace {
// -1: this thread follows the process-wide value.
thread_local int t_override[SlotCount] = {-1, -1, -1, -1, -1};
} // namespace

int EffectiveSetting(int slot, int global) {
    int v = t_override[slot];
    return v >= 0 ? v : global;
}

int SwapThreadOverride(int slot, int value) {
    int old = t_override[slot];
    t_override[slot] = value;
    return old;
}

} // namespace carbonel
