#pragma once

#include <QWidget>

class DecodingTree;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class TvWallRichScreen;

// The step page of the TV-wall wizard: the layout editor beside the decoder
// tree, and Previous, Next, Finish and Cancel. Step 1 binds decoder outputs
// to the cells, step 2 joins cells into virtual screens.
class TvWallSteps : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallSteps(QWidget *parent = nullptr);

    int step() const { return m_step; }
    TvWallRichScreen *editor() const { return m_editor; }
    DecodingTree *tree() const { return m_tree; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *finishButton() const { return m_finish; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // 0 Previous, 1 Next, 2 Finish, 3 Cancel; after the page did its part.
    void signalclicked(int btindex);

public slots:
    void onSlotPreviousFunc();
    void onSlotNextFunc();
    void onSlotFinishFunc();

private:
    void loadEditedWall();

    QVBoxLayout *m_mainLayout;
    QHBoxLayout *m_workRow;
    QHBoxLayout *m_buttonRow;
    TvWallRichScreen *m_editor;
    DecodingTree *m_tree;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_finish;
    QPushButton *m_cancel;
    int m_step = 1;
};
