#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

// A grey rounded box with one white line of text that a screen shows and fades out itself.
// The box and the label are placed in the coordinates of the view the toast is shown in.
class MyToast : public platform::View
{
    Q_OBJECT
public:
    explicit MyToast(const QRectF &frame = {}, QWidget *parent = nullptr);

    platform::View *grayView() const { return m_grayView; }
    void setGrayView(platform::View *view) { m_grayView = view; }
    platform::Label *label() const { return m_label; }
    void setLabel(platform::Label *label) { m_label = label; }

    // Adds the toast to the view and fades it in.
    void showLoadingInView(QWidget *view);
    // Fades it out; it stays in the view, invisible.
    void hideLoading();

    static constexpr double fadeSeconds = 0.5;

private:
    QPointer<platform::View> m_grayView;
    QPointer<platform::Label> m_label;
};
