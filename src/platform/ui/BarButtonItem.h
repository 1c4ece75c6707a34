#pragma once

#include <QString>

#include <functional>

namespace platform {

// One item of a toolbar: a flexible space that takes the room left over, a plain title, or a
// button (plain or done style, the latter bold) with its action.
struct BarButtonItem
{
    enum class Kind { FlexibleSpace, Title, Button };
    enum class Style { Plain, Done };

    Kind kind = Kind::FlexibleSpace;
    QString title;
    Style style = Style::Plain;
    std::function<void()> action;

    static BarButtonItem flexibleSpace() { return {}; }
    static BarButtonItem titleItem(const QString &title) { return {Kind::Title, title, Style::Plain, {}}; }
    static BarButtonItem button(const QString &title, Style style, std::function<void()> action)
    {
        return {Kind::Button, title, style, std::move(action)};
    }
};

} // namespace platform
