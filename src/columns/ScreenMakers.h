#pragma once

#include "scaffold/MenuNavigationDelegate.h"
#include "columns/ScreenArgs.h"

#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace platform {
class ViewController;
}

// One maker per screen builds it from its struct. The columns' own screens are made here; a
// screen of another subsystem is made by the maker the shell hands in, so that the columns
// never include those subsystems. A screen without a maker opens nothing. The delegate is the
// opener's, given to screens whose struct names the opener as their delegate; the screens that
// open screens in turn are given these makers.
class ScreenMakers
{
public:
    template<typename Args>
    using Maker = std::function<platform::ViewController *(const Args &args, const MenuNavigationDelegate &delegate,
                                                           const ScreenMakers &makers)>;

    platform::ViewController *make(const BaseScrollDemoViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const BaseTableDemoViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const BaseMultiColumnViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const BaseCardListViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const BaseInfoTableViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const TiledPageViewControllerArgs &args, const MenuNavigationDelegate &delegate) const;
    platform::ViewController *make(const TopicBaseArgs &args, const MenuNavigationDelegate &delegate) const;

    // A screen of another subsystem, through its handed-in maker.
    template<typename Args>
    platform::ViewController *make(const Args &args, const MenuNavigationDelegate &delegate) const
    {
        const auto found = m_handed.find(typeid(Args));
        return found == m_handed.end() ? nullptr : std::any_cast<const Maker<Args> &>(found->second)(args, delegate, *this);
    }

    // The screen of whichever struct the route holds.
    template<typename... Args>
    platform::ViewController *make(const std::variant<Args...> &route, const MenuNavigationDelegate &delegate) const
    {
        return std::visit([&](const auto &args) { return make(args, delegate); }, route);
    }

    // The shell's maker of a screen another subsystem builds.
    template<typename Args>
    void hand(Maker<Args> maker)
    {
        m_handed.insert_or_assign(typeid(Args), std::move(maker));
    }

private:
    std::unordered_map<std::type_index, std::any> m_handed;
};
