#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QPushButton;

// The split bar under the TV-wall layout editor in its binding step: split
// buttons 1 x 1 to 8 x 8, row and column boxes, and Clear.
class TvWallPoorCtrBar : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallPoorCtrBar(QWidget *parent = nullptr);
    ~TvWallPoorCtrBar() override;

    // The split button of n x n (1 to 8).
    QPushButton *splitButton(int n) const { return m_splitButtons.value(n - 1); }
    QComboBox *rowBox() const { return m_rowBox; }
    QComboBox *colBox() const { return m_colBox; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    void signalClear();
    void signalSplitWindow(int row, int col);
    // A split the operator chose: the joined screens are discarded.
    void signalSplitChanged();

public slots:
    void onSlotMatrixChanged(const QString &text);
    void onSlotActivedChanged(int index);
    void onSlotChangedSplitNum(int row, int col);

private:
    QHBoxLayout *m_layout;
    QList<QPushButton *> m_splitButtons;
    QComboBox *m_rowBox;
    QComboBox *m_colBox;
    QPushButton *m_clear;
};
