// The factory over this build's table of hosts: the screen host unless
// headless is asked for, and the headless host only then.
#include <gtest/gtest.h>

#include <string>

#include "host/headless_host.h"
#include "host/host_table.h"

namespace {

TEST(HostFactory, HeadlessOnlyWhenAskedAndTheScreenHostOtherwise) {
    const auto rows = host::CompiledHosts();
    ASSERT_FALSE(rows.empty());
    int screens = 0, headless = 0;
    for (const host::HostEntry* row : rows) (row->screen ? screens : headless)++;
    ASSERT_EQ(headless, 1) << "every build has the headless host";

    host::Options options;
    options.headless = true;
    std::string why;
    auto chosen = host::Create(options, &why);
    EXPECT_NE(dynamic_cast<host::HeadlessHost*>(chosen.get()), nullptr) << why;

    options.headless = false;
    chosen = host::Create(options, &why);
    if (screens == 0) {
        EXPECT_EQ(chosen, nullptr);
        EXPECT_EQ(why, "this build has no screen host; run it with --headless");
    } else {
        ASSERT_NE(chosen, nullptr) << why;
        EXPECT_EQ(dynamic_cast<host::HeadlessHost*>(chosen.get()), nullptr)
            << "no screen to be had is no reason to run headless";
    }
}

}  // namespace
