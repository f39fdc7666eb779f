#include <gtest/gtest.h>

#include <memory>

#include "classbroker.h"
#include "platform/win/module.h"

namespace {
class BrokerModule : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibrary(BROKER_MODULE_PATH);
        ASSERT_NE(nullptr, module);
    }
    void TearDown() override { FreeLibrary(module); }
    HMODULE module = nullptr;
};

TEST_F(BrokerModule, CreatesAnOfferedClass) {
    CRuntimeClass* cls = nullptr;
    CClassBroker().GetClass("CBrokerWidget", module, cls);
    ASSERT_NE(nullptr, cls);
    EXPECT_STREQ("CBrokerWidget", cls->m_lpszClassName);
    std::unique_ptr<CObject> obj(cls->CreateObject());
    ASSERT_NE(nullptr, obj);
    EXPECT_TRUE(obj->IsKindOf(cls));
}

TEST_F(BrokerModule, LeavesThePointerWhenNothingIsOffered) {
    CRuntimeClass* const mark = RUNTIME_CLASS(CObject);
    struct Case {
        const char* name;
        bool useModule;
    } cases[] = {
        {"cbrokerwidget", true}, // names are exact
        {"CNoSuchClass", true},
        {"CBrokerWidget", false}, // no module: nothing is looked up
    };
    for (const Case& c : cases) {
        CRuntimeClass* cls = mark;
        CClassBroker().GetClass(c.name, c.useModule ? module : nullptr, cls);
        EXPECT_EQ(mark, cls) << c.name;
    }
    // A module without "ClassInfo": a pointer the broker cleared would show.
    HMODULE plain = LoadLibrary(BROKER_PLAIN_PATH);
    ASSERT_NE(nullptr, plain);
    ASSERT_EQ(nullptr, GetProcAddress(plain, "ClassInfo"));
    CRuntimeClass* cls = mark;
    CClassBroker().GetClass("CBrokerWidget", plain, cls);
    EXPECT_EQ(mark, cls);
    FreeLibrary(plain);
}

// A "ClassInfo" that throws stops in the broker, while its module is loaded,
// and leaves the caller's pointer as it was given.
TEST_F(BrokerModule, AClassListThatThrowsLeavesThePointer) {
    CRuntimeClass* const mark = RUNTIME_CLASS(CObject);
    CRuntimeClass* cls = mark;
    CClassBroker().GetClass("CThrowing", module, cls);
    EXPECT_EQ(mark, cls);
}

} // namespace
