/*
 * Builds a fixed page of captions under a blue title bar. viewDidLoad places the bar and then
 * addResult stacks one label and one separator for each entry of captions(), in that order. The
 * keyword takes no part in the layout.
 */
#include "lookups/KYQDJCXJGViewController.h"

#include "lookups/LookupNavigation.h"
#include "lookups/LookupRows.h"
#include "scaffold/MinistryPageViewController.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

KYQDJCXJGViewController::KYQDJCXJGViewController(QObject *parent)
    : ViewController(parent)
{
}

QStringList KYQDJCXJGViewController::captions()
{
    // The order here is the order on the page, and the leading spaces are part of the text shown.
    // Adding a caption makes the page one row longer with no other change.
    return {QStringLiteral("许可证号："), QStringLiteral("项目名称："), QStringLiteral("探矿权人："), QStringLiteral("勘察单位："),
            QStringLiteral("勘查矿种："), QStringLiteral("   有效期："), QStringLiteral("极值坐标："), QStringLiteral("       面积："),
            QStringLiteral("地理位置："), QStringLiteral("发证机关：")};
}

void KYQDJCXJGViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    m_navigationBar = new TopView(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(QStringLiteral("查询结果"));
    m_navigationBar->background()->setBackgroundColor(Palette::brandBlue());
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &KYQDJCXJGViewController::actionBack);
    view()->addSubview(m_navigationBar);
    addResult();
}

void KYQDJCXJGViewController::addResult()
{
    const double width = Screen::width() - 20;
    double y = 67;
    // Each row takes 41 points, 40 for the label and 1 for the separator: the first label starts
    // at y 67, its line lies at 107 and the next label starts at 108. Ten rows therefore end at
    // 477.
    for (const QString &caption : captions()) {
        Label *label = LookupRows::label(view(), QRectF(10, y, width, 40), caption, Qt::transparent, QColor(128, 128, 128));
        label->setFont(Font::systemFontOfSize(15));
        label->setNumberOfLines(0);
        auto *separator = new View(QRectF(10, y + 40, width, 1), view());
        separator->setBackgroundColor(LookupRows::lineGrey);
        y += 41;
    }
}

void KYQDJCXJGViewController::actionBack()
{
    LookupNavigation::pop(*this);
}
