// The guard of a payment plug-in's entry points: no exception leaves one;
// what is thrown is told as an unknown exception of the entry point.
#pragma once
#include <optional>
#include <type_traits>
#include <utility>

#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"

namespace payments {

// "Неизвестное исключение в <place>" in a box.
inline void ShowUnexpected(const char* place) {
    CString t;
    t.Format("Неизвестное исключение в %s", place);
    ::MessageBox(nullptr, t, "Ошибка", MB_OK | MB_ICONERROR);
}

// body() under the module's resources, where a module is given; whatever it
// throws is told at place and answered with refusal.
template <class Body, class R = decltype(std::declval<Body>()())>
R GuardEntry(HINSTANCE (*module)(), const char* place, std::type_identity_t<R> refusal, Body body) {
    std::optional<CModuleResourceManage> switched;
    if (module) switched.emplace(module());
    try {
        return body();
    } catch (...) {
        ShowUnexpected(place);
    }
    return refusal;
}

} // namespace payments
