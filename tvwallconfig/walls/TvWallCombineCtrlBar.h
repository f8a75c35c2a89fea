#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The bar under the TV-wall layout editor in its joining step: join the
// selected cells into one virtual screen, or take joined screens apart.
class TvWallCombineCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallCombineCtrlBar(QWidget *parent = nullptr);
    ~TvWallCombineCtrlBar() override;

    QPushButton *jointButton() const { return m_joint; }
    QPushButton *unjointButton() const { return m_unjoint; }

signals:
    void signalJoint();
    void signalUnjoint();

private:
    QHBoxLayout *m_layout;
    QPushButton *m_joint;
    QPushButton *m_unjoint;
};
