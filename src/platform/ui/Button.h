#pragma once

#include "platform/ui/ViewBase.h"

#include <QAbstractButton>
#include <QHash>
#include <QMarginsF>
#include <QPixmap>
#include <QUrl>

namespace platform {

// The device's custom-type button: per state an image, a background image, a title and a title
// colour; a state without its own value shows the normal one, dimmed where the button is
// disabled. Touches fire touchUpInside when the finger lifts inside the button.
class Button : public ViewBase<QAbstractButton>
{
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };

    explicit Button(QWidget *parent = nullptr);
    explicit Button(const QRectF &frame, QWidget *parent = nullptr);

    void setImage(const QPixmap &image, State state = State::Normal);
    // An installed image by name; a name with no image leaves the state empty.
    void setImageNamed(const QString &name, State state = State::Normal);
    void setBackgroundImage(const QPixmap &image, State state = State::Normal);
    void setBackgroundImageNamed(const QString &name, State state = State::Normal);
    // Remote pictures through the shared image loader, one load per state and kind; the
    // placeholder shows until the picture comes and stays when it cannot.
    void setImageWithURL(const QUrl &url, State state = State::Normal, const QPixmap &placeholder = {});
    void setBackgroundImageWithURL(const QUrl &url, State state = State::Normal, const QPixmap &placeholder = {});
    void setTitle(const QString &title, State state = State::Normal);
    void setTitleColor(const QColor &color, State state = State::Normal);
    QPixmap imageForState(State state) const;
    QPixmap backgroundImageForState(State state) const;
    QString titleForState(State state) const;
    QColor titleColorForState(State state) const;

    // The state drawn now.
    State state() const;
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return isDown(); }

    QString currentTitle() const { return titleForState(state()); }
    QFont titleFont() const { return font(); }
    void setTitleFont(const QFont &font) { setFont(font); }
    // Moves the title and the image inside the button (top, left, bottom, right insets).
    void setTitleEdgeInsets(const QMarginsF &insets);
    void setImageEdgeInsets(const QMarginsF &insets);
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    // A soft white glow at the centre while the finger is on the button.
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool shows);

signals:
    void touchUpInside();

protected:
    void paintContent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    template<typename T>
    T valueFor(const QHash<State, T> &values, State state) const;

    QHash<State, QPixmap> m_images;
    QHash<State, QPixmap> m_backgroundImages;
    QHash<State, QString> m_titles;
    QHash<State, QColor> m_titleColors;
    QMarginsF m_titleInsets;
    QMarginsF m_imageInsets;
    Qt::Alignment m_contentAlignment = Qt::AlignHCenter;
    bool m_selected = false;
    bool m_showsTouchWhenHighlighted = false;
};

} // namespace platform
