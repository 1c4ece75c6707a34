/*
 * Declares a widget that gets its title through entitle().
 */
#pragma once

#include <QWidget>

class Window : public QWidget
{
public:
    void entitle();
};
