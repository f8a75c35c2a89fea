#pragma once

#include <QWidget>

class PlanViewIconWidget;
class QCheckBox;
class QLabel;
class QPushButton;

// One card of the TV-wall tab: a wall's name, miniature, enable box, modify
// and delete; or, with window count -1, the add card.
class SplitViewWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAddCard = -1;

    explicit SplitViewWidget(QWidget *parent = nullptr);

    int windowCount() const { return m_windowCount; }
    int wallId() const { return m_wallId; }
    // The card's wall: name, monitor count and grid, its screens drawn, and
    // its enable state (1 enabled, 0 disabled).
    void setWall(int id, const QString &name, int tvsize, int rows, int cols, int active);
    // Window count -1: only the plus sign shows.
    void makeAddCard();

    QLabel *nameLabel() const { return m_nameLabel; }
    QCheckBox *enableBox() const { return m_enableBox; }
    QPushButton *modifyButton() const { return m_modifyButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    PlanViewIconWidget *miniature() const { return m_miniature; }

signals:
    void signalclicked();
    void signalTvWallEnable();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The name is elided again whenever its label's width or font changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSlotEnableClicked(bool checked);
    void onSlotModifyClicked();
    void onSlotDeleteClicked();

private:
    void hideControls();
    // The wall's name in the label, elided to the label's width.
    void showName();

    int m_windowCount = 0;
    bool m_pressed = false;
    int m_wallId = 0;
    QPushButton *m_deleteButton;
    QPushButton *m_modifyButton;
    QCheckBox *m_enableBox;
    QLabel *m_nameLabel;
    QString m_name;
    PlanViewIconWidget *m_miniature;
};
