#include <gtest/gtest.h>

#include "dwgbridge/sdk/OdDbHostAppServices.h"

TEST(OdSdkModel, Placeholder) { SUCCEED(); }
