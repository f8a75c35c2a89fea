#pragma once

#include "KORNET_FACE_LIBRARY.h"
#include "ShadowPop.h"

#include <QList>

class MyPushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTextEdit;

// Enters or changes one face library of a face-match box: name, match
// threshold, remark and the channels it applies to. It never talks to the
// box; its result is the record.
class AddLibraryPage : public ShadowPop
{
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 128;

    AddLibraryPage(int deviceId, QWidget *parent = nullptr);
    ~AddLibraryPage() override;

    // Modify mode with the record's values.
    void setLibraryInfo(const KORNET_FACE_LIBRARY &record);
    void getLibraryInfo(KORNET_FACE_LIBRARY *out) const;

    QString channelSummary() const { return m_summary; }
    QCheckBox *allBox() const { return m_all; }
    const QList<QCheckBox *> &channelBoxes() const { return m_channels; }

public slots:
    void slotOK(bool checked = false);
    void slotCancel(bool checked = false);
    void slotChannelCheckClicked(bool checked);
    void slotChannelTextChanged(QString text);

private:
    void rebuildSummary();
    void writeSummary();

    int m_deviceId;
    KORNET_FACE_LIBRARY m_record;
    QString m_summary;
    bool m_writing = false;
    QLineEdit *m_name;
    QLineEdit *m_threshold;
    QTextEdit *m_remark;
    QComboBox *m_channelBox;
    QLineEdit *m_channelText;
    QListWidget *m_channelList;
    QCheckBox *m_all;
    QList<QCheckBox *> m_channels;
    MyPushButton *m_ok;
    MyPushButton *m_cancel;
};
