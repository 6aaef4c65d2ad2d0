/*
 * Runs delayed calls in real time by pumping the message loop. Each request restarts the wait, and
 * cancelling or destroying the object drops a call that is still pending.
 */
#include "support/TestSupport.h"
#include "ui/foundation/DelayedCall.h"

#include <gtest/gtest.h>

#include <memory>

namespace delayed_call_test
{
using namespace mendora::test;

TEST (DelayedCall, RunsOnceAfterTheLastRequest)
{
    int calls = 0;
    DelayedCall call (120, [&] { ++calls; });

    call.request();
    pumpMessages (60);
    call.request(); // restarts the wait
    call.request();
    EXPECT_TRUE (call.isPending());
    EXPECT_EQ (calls, 0);

    ASSERT_TRUE (pumpUntil ([&] { return calls > 0; }, 3000));
    EXPECT_FALSE (call.isPending());
    // Pumps well beyond the 120 ms delay, so that a call left over from the earlier requests would
    // show up.
    pumpMessages (300);
    EXPECT_EQ (calls, 1) << "three requests, one call";
}

TEST (DelayedCall, EndsWithItsOwnerOrWhenCancelled)
{
    int calls = 0;
    auto owned = std::make_unique<DelayedCall> (50, [&] { ++calls; });
    owned->request();
    owned.reset();

    DelayedCall cancelled (50, [&] { ++calls; });
    cancelled.request();
    cancelled.cancel();
    EXPECT_FALSE (cancelled.isPending());

    pumpMessages (250);
    EXPECT_EQ (calls, 0);
}
} // namespace delayed_call_test
