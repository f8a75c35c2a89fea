#pragma once

#include "DropShadowWidget.h"

#include <QMargins>
#include <QPixmap>

class PushButton;
class QLabel;
class QLayout;

// A page of the main window that can also run as a window of its own. Docked
// it shows no title bar; dragged out it shows a 40 px band with an icon, a
// title and the return, maximise and close buttons at the top right.
class DetachablePage : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit DetachablePage(QWidget *parent = nullptr);

    bool isDragout() const { return m_dragout; }
    bool isFullScreenShown() const { return m_fullScreen; }
    void enterDragoutMode();
    void leaveDragoutMode();
    // Dragged out (band shown) or docked, repainted either way.
    void setDragout(bool dragout);

    PushButton *closeButton() const { return m_closeButton; }
    PushButton *maxButton() const { return m_maxButton; }
    PushButton *returnButton() const { return m_returnButton; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *iconLabel() const { return m_iconLabel; }

signals:
    void closeWindow();
    void returnToWidget();

public slots:
    void closeClicked();
    void minAndMaxClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool defaultSkin);

protected:
    // The layout whose margins move the content below the band, and its
    // margins docked and dragged out.
    void setFrame(QLayout *outer, const QMargins &docked, const QMargins &dragged);
    void setTitleIcon(const QString &picture);
    void setTitleText(const QString &text);
    // Pixels between the three buttons (0: side by side).
    void setButtonGap(int pixels);
    // Whether the close button also closes the page; without, the owner of
    // closeWindow puts it away.
    void setClosesItself(bool on) { m_closesItself = on; }
    void relayout();

    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The band while dragged out: the theme colour with the default skin,
    // else the skin picture over the whole page.
    void paintTitleBand(QPainter &painter);
    // The 5-pixel gray frame round a white inside, then the band; with
    // grayStrip, a gray strip under the default skin's band.
    void paintFramedPage(QPainter &painter, bool grayStrip);

private:
    // The maximise button's look: restore while full screen, in the skin's pictures.
    void showMaxButton(bool restore);

    bool m_dragout = false;
    bool m_closesItself = true;
    int m_buttonGap = 0;
    bool m_fullScreen = false;
    QLabel *m_iconLabel;
    QLabel *m_titleLabel;
    PushButton *m_closeButton;
    PushButton *m_maxButton;
    PushButton *m_returnButton;
    QLayout *m_outer = nullptr;
    QMargins m_docked;
    QMargins m_dragged;
};
