#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

namespace platform {
class ScrollView;
}

// The strip's word to the form; an empty slot does not answer.
struct ClassificationViewDelegate
{
    std::function<void(int index)> buttonDidClicked;
};

// The report form's strip of category buttons, one per category, scrolling sideways; the
// chosen one is blue with a white title.
class ClassificationView : public platform::View
{
    Q_OBJECT
public:
    explicit ClassificationView(QWidget *parent = nullptr);

    platform::ScrollView *scrollView() const { return m_scrollView; }
    platform::Button *selectButton() const { return m_selectButton; }
    const QList<platform::Button *> &buttonList() const { return m_buttonList; }
    void setDelegate(const ClassificationViewDelegate &delegate) { m_delegate = delegate; }

    // Builds the buttons from the categories, the one at the index selected.
    void buildScrollViewButtonsWithDataSource(const QList<QVariantMap> &dataSource, int selected);
    void actionScrollButtonPressed(platform::Button *pressed);

private:
    platform::ScrollView *m_scrollView;
    QPointer<platform::Button> m_selectButton;
    QList<platform::Button *> m_buttonList;
    ClassificationViewDelegate m_delegate;
};
