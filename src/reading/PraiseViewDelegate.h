#pragma once

#include <functional>

// What a praise view tells its owner once a praise is through. An empty slot is a call the
// owner does not answer.
struct PraiseViewDelegate
{
    std::function<void()> returnToSuccess;
    std::function<void()> returnToFailure;
};
