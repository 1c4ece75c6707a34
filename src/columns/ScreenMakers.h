#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "columns/ScreenArgs.h"

#include <functional>
#include <variant>

namespace platform {
class ViewController;
}

// One maker per screen builds it from its struct. The columns' own screens are made here; a
// screen of another subsystem is made by the maker the shell hands in, so that the columns
// never include those subsystems. A screen without a maker opens nothing. The delegate is the
// opener's, given to screens whose struct names the opener as their delegate.
class ScreenMakers
{
public:
    template<typename Args>
    using Maker = std::function<platform::ViewController *(const Args &args, const MenuNavigationDelegate &delegate)>;

    static platform::ViewController *make(const BaseScrollDemoViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const BaseTableDemoViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const BaseMultiColumnViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const BaseCardListViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const BaseInfoTableViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const TiledPageViewControllerArgs &args,
                                          const MenuNavigationDelegate &delegate);
    static platform::ViewController *make(const TopicBaseArgs &args,
                                          const MenuNavigationDelegate &delegate);

    // A screen of another subsystem, through its handed-in maker.
    template<typename Args>
    static platform::ViewController *make(const Args &args, const MenuNavigationDelegate &delegate)
    {
        const Maker<Args> &maker = handed<Args>();
        return maker ? maker(args, delegate) : nullptr;
    }

    // The screen of whichever struct the route holds.
    template<typename... Args>
    static platform::ViewController *make(const std::variant<Args...> &route, const MenuNavigationDelegate &delegate)
    {
        return std::visit([&](const auto &args) { return make(args, delegate); }, route);
    }

    // The shell's maker of a screen another subsystem builds; an empty one takes it back.
    template<typename Args>
    static void hand(Maker<Args> maker)
    {
        handed<Args>() = std::move(maker);
    }

private:
    template<typename Args>
    static Maker<Args> &handed()
    {
        static Maker<Args> maker;
        return maker;
    }
};
