// Precompiled for the test programs: the program's headers plus GoogleTest
// and Qt's test functions.
#pragma once
#include "Pch.h"
#include <QtTest/QtTest>
#include <gtest/gtest.h>
