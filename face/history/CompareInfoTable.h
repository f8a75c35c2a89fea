#pragma once

#include <QTableWidget>

class ZHeaderView;
struct KORNET_FACE_RESULT;

// The rows of the face-match list view: one record a row, with a button that
// plays the recording around the match.
class CompareInfoTable : public QTableWidget
{
    Q_OBJECT
public:
    // Where the video buttons keep their MyUserData.
    static uint userDataId();

    explicit CompareInfoTable(QWidget *parent = nullptr);
    ~CompareInfoTable() override;

    void addRow(int index, const KORNET_FACE_RESULT *record);

signals:
    void signalShowAlarmVideo(int i);

public slots:
    void slotShowAssociatedVideo();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZHeaderView *m_header;
};
