#pragma once

#include "reading/CopyFirstArticleViewController.h"

// One page of the paged reader: the article at a place of the reader's list, composed in the
// reader's look. Its delegate, the reader, is sent nothing, so the page takes none; the article
// style is kept but the page composes by information type.
class BaseInfoArticalViewController : public CopyFirstArticleViewController
{
    Q_OBJECT

public:
    // Without a url the page shows the item's sub-text.
    BaseInfoArticalViewController(int myIndex, const TitleEntity &dataObject, int articalStyle,
                                  const std::optional<QString> &url, QObject *parent = nullptr);

    int myIndex() const { return m_myIndex; }
    int articalStyle() const { return m_articalStyle; }

    // Pops the page's navigation; no control sends it.
    void actionBack();

protected:
    void viewDidLoad() override;
    QRectF webViewFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_myIndex;
    int m_articalStyle;
};
