/*
 * Builds a row of buttons from the categories and reports the index of the one pressed. Each
 * button's tag is its position in the data, which ties together the choice, the repainting and the
 * delegate's argument.
 */
#include "reports/ClassificationView.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMeasurement.h"
#include "widgets/Palette.h"

using namespace platform;

ClassificationView::ClassificationView(QWidget *parent)
    : View(QRectF(0, 64, 320, 35), parent)
    , m_scrollView(new ScrollView(QRectF(0, 0, 320, 35), this))
{
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
}

void ClassificationView::buildScrollViewButtonsWithDataSource(const QList<QVariantMap> &dataSource, int selected)
{
    // The strip owns its buttons through this list, so a rebuild deletes the old ones first; an
    // empty source then leaves the strip without buttons.
    if (!m_buttonList.isEmpty()) {
        qDeleteAll(m_buttonList);
        m_buttonList.clear();
    }
    if (dataSource.isEmpty())
        return;
    double x = 0;
    for (int i = 0; i < dataSource.size(); ++i) {
        const QString title = Values::textOf(dataSource.at(i), QStringLiteral("classname"));
        // Measured at size 17 but drawn at 16, with 20 added, so the title has room to spare. A
        // title measuring 34 gives a button 54 wide.
        const double width = TextMeasurement::boundingSize(title, Font::systemFontOfSize(17), QSizeF(300, 20)).width() + 20;
        auto *button = new Button(QRectF(x + 5, 10, width, 20));
        button->layer()->setCornerRadius(3);
        button->setClipsToBounds(true);
        button->setTitle(title);
        button->setTitleColor(Qt::black);
        button->setTitleColor(Qt::white, Button::State::Selected);
        button->setTag(i);
        button->setTitleFont(Font::systemFontOfSize(16));
        button->setShowsTouchWhenHighlighted(true);
        connect(button, &Button::touchUpInside, this, [this, button] { actionScrollButtonPressed(button); });
        m_scrollView->addSubview(button);
        m_buttonList.insert(i, button);
        // An index outside the list leaves no button chosen.
        button->setSelected(i == selected);
        button->setBackgroundColor(i == selected ? Palette::brandBlue() : Qt::transparent);
        m_selectButton = button;
        // The next button starts 5 past this edge: the first, 54 wide, spans 5 to 59 and the
        // second begins at 64.
        x = button->frame().right();
    }
    m_scrollView->setContentSize(QSizeF(x, 20));
}

void ClassificationView::actionScrollButtonPressed(Button *pressed)
{
    for (Button *button : m_buttonList) {
        m_selectButton = button;
        const bool chosen = button->tag() == pressed->tag();
        button->setSelected(chosen);
        button->setBackgroundColor(chosen ? Palette::brandBlue() : Qt::transparent);
        // Runs inside the loop, so the buttons after the pressed one are repainted only once the
        // delegate returns. Pressing the chosen button again reports it again.
        if (chosen && m_delegate.buttonDidClicked)
            m_delegate.buttonDidClicked(pressed->tag());
    }
}
