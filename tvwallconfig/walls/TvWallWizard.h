#pragma once

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class TvWallNavigationWidget;
struct TvWallDBInfo;
struct NVD_VIRTUAL_MATRIX;

// Creates a TV wall or changes a stored one, by the TV-wall store's edit
// mode: the name, Active flag and note above the two steps. Finish checks
// the wall, saves it with its layout in one go and only then pushes its
// virtual screens to the master decoder.
class TvWallWizard : public QWidget
{
    Q_OBJECT
public:
    explicit TvWallWizard(QWidget *parent = nullptr);
    ~TvWallWizard() override;

    // The requester tag of the virtual-matrix command: an object that lives
    // on after the wizard, so that the core still sends the screens' scene
    // plans when the answer comes (the wizard itself by default).
    void setRequesterTag(int tag) { m_requesterTag = tag; }

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *noteEdit() const { return m_noteEdit; }
    QCheckBox *activeBox() const { return m_activeBox; }
    TvWallNavigationWidget *navigation() const { return m_navigation; }

signals:
    void signalCancel();
    void signalFinish();
    void signalRefreshTvWallList();

public slots:
    void onSlotFinishFunc();
    void onSlotReceiveNoticeFunc(void *notice);

private:
    // The virtual matrix of the edited wall; null, after a message, when it
    // does not fit the block.
    NVD_VIRTUAL_MATRIX *buildVirtualMatrix();
    // Whether the master and every bound decoder of the edited wall are still
    // devices of the client.
    static bool decodersExist(const TvWallDBInfo &wall);
    void synchVirtualScreenToNvd(NVD_VIRTUAL_MATRIX *block, int master);
    int requesterTag();

    QVBoxLayout *m_mainLayout;
    QHBoxLayout *m_topRow;
    QLineEdit *m_nameEdit;
    QCheckBox *m_activeBox;
    QLineEdit *m_noteEdit;
    TvWallNavigationWidget *m_navigation;
    int m_requesterTag = 0;
};
