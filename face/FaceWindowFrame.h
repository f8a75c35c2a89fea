#pragma once

#include "DropShadowWidget.h"

class PushButton;
class QLabel;
class QVBoxLayout;

// The frame of the face windows the main window keeps in its page stack and
// can detach: docked it shows only its page; detached it has a title band
// with an icon, a title and Return, Max and Close at the top right, and it
// moves with the mouse unless it fills the screen.
class FaceWindowFrame : public DropShadowWidget
{
    Q_OBJECT
public:
    FaceWindowFrame(const QString &icon, const QString &title, QWidget *parent = nullptr);
    ~FaceWindowFrame() override;

    bool isDragout() const { return m_dragout; }
    void setDragout(bool dragout);
    bool isFullScreenShown() const { return m_fullScreen; }

    PushButton *returnButton() const { return m_return; }
    PushButton *maxButton() const { return m_max; }
    PushButton *closeButton() const { return m_close; }

signals:
    void closeWindow();
    void returnToWidget();

public slots:
    void minAndMaxClicked();
    void closeClicked();
    void returnToParentSlot();
    void onSlotChangedSkin(bool bDefault);

protected:
    void setPage(QWidget *page);
    // The title band of a detached window: the theme colour, or the skin's picture.
    void paintTitleBand(QPainter &painter);
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void resetMaxButton();

    bool m_dragout = false;
    bool m_fullScreen = false;
    QVBoxLayout *m_layout;
    QLabel *m_icon;
    QLabel *m_title;
    PushButton *m_return;
    PushButton *m_max;
    PushButton *m_close;
};
