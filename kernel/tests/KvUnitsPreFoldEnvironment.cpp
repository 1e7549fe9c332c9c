// Until the kernel's start-up registers the factories, the tests register them.
#include <gtest/gtest.h>

#include "kernel/space/KvVBOObjectMakeFun.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"

namespace {

class FactoryEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        KvGraphUnitBaseMakeFun::GetInstance().RegisterKinds();
        KvVBOObjectMakeFun::GetInstance().RegisterFormats();
    }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new FactoryEnvironment());

} // namespace
