// Precompiled for every test program: GoogleTest and the test support on top
// of what the modules share.
#pragma once
#include "modules.h"

#include <gtest/gtest.h>

#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
