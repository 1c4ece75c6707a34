#pragma once

#include "shell/TileMenuViewController.h"

// Home menu style 2: the items as rows of one column; the micro-blog and the service hubs
// open nothing from here.
class Product2ViewController : public TileMenuViewController
{
    Q_OBJECT
public:
    explicit Product2ViewController(QObject *parent = nullptr);
};
