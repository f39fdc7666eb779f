// Dunstaval's entry points: the SWIFT transfers' shared ones for this edition.
#include "plugins/payments/common/swiftcheck.h"

namespace {
constexpr swift::Edition kEdition = swift::Edition::Dunstaval;
}

#include "plugins/payments/common/swiftentrypoints.h"
