#pragma once

class ScreenMakers;

// Hands the personal centre's subscription and feedback screens to the routers.
class SubscriptionScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
