// GoogleTest and the standard headers, parsed once per test program rather than once per test file.
#pragma once

#include "StandardHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
