#pragma once

#include <QString>

#include <optional>

class MyToast;
class TopView;

namespace platform {
class ProgressHud;
class ViewController;
}

// What the letters screens share: the blue top bar with its back button, the background
// picture, the hidden progress overlay, and moving between screens on their navigation stack.
class LdxxLook
{
public:

    // The top bar with its left button ("backButton.png" unless told), the optional extra button
    // and the title, in the bar colour.
    static TopView *addTopBar(platform::ViewController &screen, const QString &title,
                              const std::optional<QString> &extraImage = std::nullopt,
                              const QString &leftImage = QStringLiteral("backButton.png"));
    // The full-screen "home_bg.png".
    static void addBackground(platform::ViewController &screen);
    // A hidden overlay over the screen's view that does not dim what lies below.
    static platform::ProgressHud *addHud(platform::ViewController &screen);
    // Pushes the screen, animated, on the opener's stack; without a stack the screen goes.
    static void push(platform::ViewController &opener, platform::ViewController *screen);
    // Pops the screen, animated, when it is on top of its stack (at the root, the stack's way
    // back, if it has one).
    static void pop(platform::ViewController &screen);
    // The overlay turns to the message alone and hides after 1.5 seconds.
    static void showOutcome(platform::ProgressHud *hud, const QString &message);

    // A short message over the screen that hides itself after 0.6 seconds; the message of
    // missing starred fields gets a wider box.
    static MyToast *showToast(platform::ViewController &screen, const QString &message);

    static constexpr double outcomeSeconds = 1.5;
    static constexpr double toastSeconds = 0.6;
    static inline const QString missingFieldsMessage = QStringLiteral("请把带*号的内容填写完整");
};
