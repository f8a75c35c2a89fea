#pragma once

#include "SimDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

// The face libraries, persons, registered faces, match history and transfer
// tasks of the simulated face-match boxes, keyed by the installation's device
// index so that they outlive a re-login. Records cross the interface as the
// module's byte layouts. Thread-safe.
class FaceBoxSim
{
public:
    static constexpr int kLibrarySize = 716;
    static constexpr int kPersonSize = 1168;
    static constexpr int kResultSize = 1196;
    static constexpr unsigned kFeatureUnits = 512;
    // The match history a box keeps; older matches are dropped first. A box
    // capturing five faces a second fills it within a minute, and fifty boxes
    // keep about 16 MB in all.
    static constexpr int kMaxHistory = 256;

    // Progress of a transfer task after a step; done and total 0 mean failure.
    struct Progress
    {
        int code = 0;          // 921 export, 922 import, 923 batch add
        QString devId;
        int handle = 0;
        int done = 0;
        int total = 0;
    };

    int addLibrary(int box, const SimDevice &device, const char *record, char *idOut, int idSize);
    int libraries(int box, const SimDevice &device, char *buffer, int capacity, int *count);
    int modifyLibrary(int box, const SimDevice &device, const char *record);
    int deleteLibrary(int box, const SimDevice &device, const QByteArray &libId);

    int addPerson(int box, const SimDevice &device, const QByteArray &libId, const char *data,
                  char *idOut, int idSize);
    int modifyPerson(int box, const SimDevice &device, const QByteArray &personId, const char *data);
    int deletePerson(int box, const SimDevice &device, const QByteArray &personId);
    int queryPersons(int box, const SimDevice &device, const char *condition, char *buffer,
                     int capacity, int *count);

    int addFaceImage(int box, const SimDevice &device, const QByteArray &personId,
                     const QByteArray &picture, char *idOut, int idSize);
    int writeFaceImage(int box, const SimDevice &device, const QByteArray &faceId,
                       const QString &path, int *size);
    int deleteFaceImage(int box, const SimDevice &device, const QByteArray &faceId);

    int startTask(int code, int box, const SimDevice &device, const QString &devId,
                  const char *request);
    int runTask(int handle, int run);
    // One report tick: every running task moves on (by a quarter of its
    // total, or while held by the queued step) and reports. Import and batch
    // add store whole persons as they go, so a stop leaves them consistent;
    // an export is written beside its file and renamed when complete.
    QList<Progress> advanceTasks();
    // The tick's progress was handed to the callback.
    static void endTick();
    // Held, tasks move only by queued steps (percent of their totals), all in
    // the next tick; queueStep waits until that tick has reported.
    // Process-wide, kept across instances.
    static void setHeld(bool held);
    static bool queueStep(int percent, int waitMs);

    int search(int box, const SimDevice &device, const char *condition, char *results,
               int capacity, int *count);
    // A match result for an alarm, kept in the history; person < 0 is a stranger.
    QByteArray makeResult(int box, const SimDevice &device, int channel, int person);
    // Indexes (in the order added, as makeResult takes them) of the persons
    // of the box's libraries that have a registered face picture.
    QList<int> personsWithFaces(int box, const SimDevice &device);
    // The snapshot of the history record with that picture index.
    bool snapshotOf(int box, const SimDevice &device, const QByteArray &picIndex, QByteArray *picName,
                    int *channel);

    // State as tests read and set it.
    QList<QByteArray> libraryRecords(int box, const SimDevice &device);
    QList<QByteArray> personRecords(int box, const SimDevice &device);
    QByteArray picture(int box, const SimDevice &device, const QByteArray &faceId);
    bool setPerson(int box, const SimDevice &device, const QByteArray &record);
    QList<QByteArray> historyRecords(int box, const SimDevice &device);
    bool addHistory(int box, const SimDevice &device, const QByteArray &result);

    void clear();

private:
    struct Box
    {
        QList<QByteArray> libraries;
        QList<QByteArray> persons;
        QHash<QByteArray, QByteArray> pictures;   // face id -> picture bytes
        QList<QByteArray> history;
        int nextLibrary = 100;
        int nextPerson = 1000;
        int nextFace = 1;
        int nextResult = 1;
    };
    struct Entry
    {
        QByteArray person;
        QList<QByteArray> pictures;
        qint64 end = 0;          // where the entry ends in the file
    };
    struct Task
    {
        int code = 0;
        int box = -1;
        QString devId;
        QByteArray libId;
        QString path;
        int naming = 0;
        bool running = false;
        int done = 0;
        int total = 0;
        QStringList files;
        QByteArray data;         // the export being written, the import read
        QList<Entry> entries;    // import: persons not added yet
    };

    Box &box(int index, const SimDevice &device);
    QByteArray *findLibrary(Box &b, const QByteArray &libId);
    QByteArray *findPerson(Box &b, const QByteArray &personId);
    void countPersons(Box &b);
    static void keepHistory(Box &b, const QByteArray &result);
    QByteArray newPerson(Box &b, const QByteArray &libId, const char *data);
    QByteArray resultFor(Box &b, const QByteArray *person, int channel, qint64 when);
    static QStringList batchFiles(const QString &folder, int naming);
    QByteArray exportEntry(const Box &b, const QByteArray &person) const;
    static bool parseExport(const QByteArray &file, QList<Entry> *entries);
    void addImported(Box &b, const QByteArray &libId, const Entry &e);
    void addFromPicture(Box &b, const Task &t, const QString &path);
    static bool isJpeg(const QByteArray &bytes);
    int stepOf(const Task &t, int percent) const;
    bool advance(Task &t, int from);

    QMutex m_mutex;
    QHash<int, Box> m_boxes;
    QHash<int, Task> m_tasks;
    int m_nextTask = 1;

    static QMutex s_paceMutex;
    static QWaitCondition s_delivered;
    static bool s_held;
    static int s_queuedPercent;
    static int s_stepsTaken;
    static int s_stepsDelivered;
};
