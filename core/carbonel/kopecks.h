// Amounts that are whole kopecks, compared without their texts.
#pragma once
#include <cstddef>

// The amount's kopecks when it is a whole number of them (k / 100.0 gives the
// amount back), below 10^12; false for any other amount. Such an amount's
// text at two decimals ("%.2f", "%030.2f") is its sign, a negative zero's
// too, and those kopecks, so two of them compare as their kopecks do.
bool WholeKopecks(double value, double& kopecks);

// The room FixedTwo writes in: the longest double in fixed notation.
enum { kFixedTwoSize = 400 };
// The amount at two decimals as "%.2f" writes it in the C locale (a negative
// zero keeps its sign); answers the length written, without a terminator.
size_t FixedTwo(double value, char* text);
