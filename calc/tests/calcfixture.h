#pragma once

#include <gtest/gtest.h>

#include "calc/tests/testcomponenttable.h"

// Every calculation test starts from default settings and the test component table.
class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetCalcGlobals(); }
    void TearDown() override { ResetCalcGlobals(); }
};
