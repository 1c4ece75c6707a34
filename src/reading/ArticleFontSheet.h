#pragma once

#include <functional>

namespace platform {
class ViewController;
}

// The article screens' font-size dialog, titled "设置": the label "字号" and the control "小",
// "中", "大" with the stored size selected. From system version 8 the screen presents it as an
// alert controller, on earlier systems it is an action sheet over the screen's view.
class ArticleFontSheet
{
public:
    // Each change of the control goes to chosen (the part's index, 0 to 2) while the screen lives.
    static void show(platform::ViewController *screen, std::function<void(int selectedSegmentIndex)> chosen);
    // Stores the size of the chosen part (index + 1) and gives it; a failed write is logged.
    static int store(int selectedSegmentIndex);
};
