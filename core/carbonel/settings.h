// Process-wide settings of the value types (date layout and separators, money delimiters).
// The user-interface thread sets them; every thread reads them. A thread that needs another
// convention for a while (a print form, a reader of bank texts) opens a scope of its own, which
// no other thread sees: the mail worker keeps formatting with the process-wide values meanwhile.
#pragma once
#include <atomic>

enum sDateFormat : int;

namespace carbonel {

// Slots of the per-thread overrides.
enum SettingSlot {
    SlotDateFormat,
    SlotDateSeparator,
    SlotTimeSeparator,
    SlotDecimal,
    SlotThousand,
    SlotCount
};

// The value this thread sees for a slot: its own override when a scope is open, else `global`.
int EffectiveSetting(int slot, int global);
// Replaces this thread's override of a slot (-1: none) and answers the previous one.
int SwapThreadOverride(int slot, int value);

// A setting read as its value. It cannot be copied, so that passing it to printf-style
// functions fails to compile instead of printing garbage: read it as (char)Date::Separator.
template <class T, int Slot> class Setting {
public:
    constexpr explicit Setting(T v) : m_value(static_cast<int>(v)) {}
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    operator T() const {
        return static_cast<T>(EffectiveSetting(Slot, m_value.load(std::memory_order_relaxed)));
    }
    // Sets the process-wide value.
    Setting& operator=(T v) {
        m_value.store(static_cast<int>(v), std::memory_order_relaxed);
        return *this;
    }
    // The process-wide value, whatever this thread overrides.
    T Global() const { return static_cast<T>(m_value.load(std::memory_order_relaxed)); }

private:
    std::atomic<int> m_value;
};

} // namespace carbonel
