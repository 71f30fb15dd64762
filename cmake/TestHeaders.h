// GoogleTest and GoogleMock, parsed once per test program rather than once per test file.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
