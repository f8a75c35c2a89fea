#pragma once

#include "MessageDispatcher.h"
#include "OutsidePicture.h"

#include <QByteArray>
#include <QList>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

class AccessOperatorWidget;
class DEVICENOTICE;
class MatchResultWidget;
class OutsidePictureLoader;
class QSplitter;
class QVBoxLayout;
class VisitorCaptureWidget;
class VisitorRegisterListWidget;

// The access registration: face captures from the alarm hub are shown,
// compared with the guests (905), and a match is recorded and let through
// the configured gate (802), which closes again after the pass time.
class VisitorRegisterWidget : public QWidget, public MessageDispatcher
{
    Q_OBJECT
public:
    // One lost answer must not stop the automatic recognition.
    static constexpr int kComparisonTimeoutMs = 5000;
    static constexpr int kPassTimeMs = 2000;

    explicit VisitorRegisterWidget(QWidget *parent = nullptr);
    ~VisitorRegisterWidget() override;

    void dispatch(void *notice) override;

    bool isComparing() const { return m_busy; }
    // Captures are read one after the other on a picture worker, in the
    // order they came; as many wait at most as the list shows, the oldest
    // give way.
    static constexpr int kWaitingCaptures = 20;
    int capturesWaiting() const { return m_captures.size(); }
    // A shown capture's face feature is taken on a worker of the page's,
    // one capture after the other; so many are still being taken.
    int featuresWaiting() const { return m_featuresWaiting; }
    VisitorRegisterListWidget *tileList() const { return m_tiles; }
    VisitorCaptureWidget *captureWidget() const { return m_capture; }
    MatchResultWidget *matchWidget() const { return m_match; }
    AccessOperatorWidget *operatorWidget() const { return m_operator; }
    // Where a capture that came as picture bytes is kept.
    static QString captureFolder();

public slots:
    void receiveSignalSlot(void *p);
    void passSlot();
    void TurnOff();

private:
    // A capture waiting for its picture: from a file, or the bytes the
    // notice carried.
    struct Capture
    {
        QString devId;
        QString path;
        QByteArray bytes;
    };

    void takeCapture(DEVICENOTICE *notice);
    void readNextCapture();
    void captureRead(const QString &path, OutsidePicture::Check check, const QImage &image);
    void takeFeature(const QString &devId, const QImage &picture);
    // The feature block passes to the comparison request, or is freed.
    void featureTaken(const QString &devId, void *feature);
    void answer(DEVICENOTICE *notice);
    void openGate(int deviceId);
    void comparisonTimedOut();
    static QString saveCapture(const QString &devId, const char *bytes, int length);

    int m_sysLayout = 0;
    bool m_busy = false;
    VisitorRegisterListWidget *m_tiles;
    VisitorCaptureWidget *m_capture;
    MatchResultWidget *m_match;
    AccessOperatorWidget *m_operator;
    QSplitter *m_outer;
    QSplitter *m_middle;
    QSplitter *m_top;
    QVBoxLayout *m_layout;
    QTimer m_comparisonTimer;
    // Gates opened and not closed yet, oldest first.
    QList<int> m_openGates;
    QList<Capture> m_captures;
    OutsidePictureLoader *m_captureLoader;
    int m_featuresWaiting = 0;
    // Last: destroyed first, it waits for a feature being taken.
    QThreadPool m_featureWorker;
};
