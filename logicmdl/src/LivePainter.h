#pragma once

#include "TestPicture.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

// Paints the moving test picture into the native windows the module was told
// to show video in. Lives on the GUI thread and paints from the windows' own
// paint events, which a 100 ms timer asks for; start and stop may be called
// from any thread.
class LivePainter : public QObject
{
    Q_OBJECT

public:
    // What a window shows beyond its label, asked at every paint on the GUI
    // thread with the window's size.
    using OverlayProvider = std::function<TestPicture::Overlay(int hWnd, const QSize &size)>;

    // Null when the process has no QApplication, so no window can be found.
    static LivePainter *create();
    ~LivePainter() override;

    // Any thread. Once it returns the old provider is no longer called.
    void setOverlayProvider(OverlayProvider provider);

    void start(int hWnd, const QString &devId, int channel, const QString &label);
    void stop(int hWnd);
    void stopAll();

    QList<int> handles() const;
    int frames(int hWnd) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Target
    {
        QPointer<QWidget> widget;
        QString devId;
        int channel = 0;
        QString label;
        QMetaObject::Connection destroyed;
    };

    LivePainter();
    void startOnGuiThread(int hWnd, const QString &devId, int channel, const QString &label);
    void stopOnGuiThread(int hWnd);
    void tick();

    QHash<int, Target> m_targets;      // GUI thread only
    QTimer *m_timer;
    mutable QMutex m_mutex;
    QHash<int, int> m_frames;          // what tests may read from any thread
    QMutex m_providerMutex;            // held while the provider runs
    OverlayProvider m_provider;
};
