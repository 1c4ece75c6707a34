#pragma once

#include <functional>

// What the saved-city grid asks of its container: leave the city management, show the picker.
// An empty slot is a call the container does not answer.
struct SaveCityViewControllerDelegate
{
    std::function<void()> pushWeaterViewController;
    std::function<void()> pushToChangeCityViewController;
};
