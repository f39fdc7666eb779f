/*
 * Widens the font model's text width to a presenter's measure when one is installed; setter and
 * reader share one function-local measure behind a mutex.
 */
#include "platform/win/gdi/screentext.h"

#include <algorithm>
#include <mutex>

#include "platform/win/gdi/recording.h"

namespace orn::gdi {

namespace {
std::mutex& MeasureLock() {
    static std::mutex m;
    return m;
}
ScreenTextMeasure& Measure() {
    static ScreenTextMeasure measure;
    return measure;
}
} // namespace

void SetScreenTextMeasure(ScreenTextMeasure measure) {
    std::lock_guard<std::mutex> g(MeasureLock());
    Measure() = std::move(measure);
}

LONG ScreenTextWidth(const LOGFONT& font, const char* text, int count) {
    const LONG model = TextWidth(font, text, count);
    ScreenTextMeasure measure;
    {
        // The copy lets the measure run outside the lock, so it may itself call
        // SetScreenTextMeasure.
        std::lock_guard<std::mutex> g(MeasureLock());
        measure = Measure();
    }
    return measure && text && count > 0 ? std::max(model, measure(font, text, count)) : model;
}

} // namespace orn::gdi
