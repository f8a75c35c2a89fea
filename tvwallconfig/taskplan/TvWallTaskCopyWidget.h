#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>

class QComboBox;
class QLabel;
class QPushButton;
class ShadowMargin;

// The "copy task" dialog of the TV-wall task page: a source weekday and task
// and a target weekday and task. It only collects the choice.
class TvWallTaskCopyWidget : public QDialog
{
    Q_OBJECT
public:
    explicit TvWallTaskCopyWidget(QWidget *parent = nullptr);

    void getCopyTask(int &srcday, int &srcplan, QList<int> &dstdays, QList<int> &dstplan) const;

    QComboBox *sourceDayBox() const { return m_sourceDay; }
    QComboBox *sourceTaskBox() const { return m_sourceTask; }
    QComboBox *targetDayBox() const { return m_targetDay; }
    QComboBox *targetTaskBox() const { return m_targetTask; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

public slots:
    void onSlotSaveTaskFunc();
    void onSlotChangedSourceComboBoxFunc(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QComboBox *m_sourceDay;
    QComboBox *m_sourceTask;
    QComboBox *m_targetDay;
    QComboBox *m_targetTask;
    QPushButton *m_cancel;
    QPushButton *m_save;
    QLabel *m_title;
    ShadowMargin *m_margin = nullptr;
};
