/*
 * Gives the window its title, a fixed Chinese text.
 */
#include "Window.h"

#include "platform/core/Leaky.h"

void Window::entitle()
{
    setWindowTitle(QStringLiteral("门户网站客户端"));
}
